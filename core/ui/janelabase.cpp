#include "core/ui/janelabase.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "core/look/ajustaformulario.h"
#include "core/ui/buscaaodigitar.h"

JanelaBase::JanelaBase(QWidget* parent, const QString& nome, const QString& titulo) : QDialog(parent) {
  setObjectName(nome);
  setWindowTitle(titulo);
  setModal(true);
  // One look for every window: a white working area with dark text (the
  // common look's panels), whatever the window holds.
  setProperty("painel", true);
  setAttribute(Qt::WA_StyledBackground);
}

JanelaBase::~JanelaBase() {
  if (!fechada_ && !aparenciaPropria_) SalvaGrades(this);
}

void JanelaBase::done(int r) {
  if (!aparenciaPropria_) SalvaGrades(this);
  fechada_ = true;
  QDialog::done(r);
}

void JanelaBase::MantemAparenciaPropria() {
  aparenciaPropria_ = true;
  setProperty("painel", QVariant());
  setAttribute(Qt::WA_StyledBackground, false);
}

void JanelaBase::DefineTecla(QKeyCombination tecla, std::function<void()> acao, TextoErro erro) {
  teclas_[tecla.toCombined()] = [acao = std::move(acao), erro] { Guarda(acao, erro); };
}

void JanelaBase::DefineTeclaBotao(QKeyCombination tecla, QAbstractButton* botao) {
  teclas_[tecla.toCombined()] = [botao] {
    if (botao->isVisible() && botao->isEnabled()) botao->click();
  };
}

void JanelaBase::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  fechada_ = false;
  // Typing in a list searches it. The window's own filter goes on after, so
  // that it sees every key first.
  for (QComboBox* c : findChildren<QComboBox*>())
    if (!c->isEditable()) BuscaAoDigitar(c);
  // Controls made after the window was built are watched too.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  if (mostrada_) return;
  mostrada_ = true;
  if (!aparenciaPropria_) AjustaFormulario(this);
  aoMostrar();
}

namespace {

bool ehEscolha(const QWidget* w) { return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w); }

// Reaching a choice of radios lands on the one that is set, if any.
QWidget* escolhaMarcada(QWidget* r) {
  if (!qobject_cast<QRadioButton*>(r)) return r;
  for (auto* outra : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (outra->isChecked() && outra->isEnabled() && outra->isVisible() && MesmaEscolha(r, outra)) return outra;
  if (auto* g = static_cast<QRadioButton*>(r)->group())
    if (auto* marcada = g->checkedButton(); marcada && marcada->isEnabled() && marcada->isVisible()) return marcada;
  return r;
}

}  // namespace

QWidget* ControleDe(QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) return p;
  return w;
}

bool ControleDeEntrada(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QTextEdit*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return !e->isReadOnly();
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || ehEscolha(w);
}

bool MesmaEscolha(const QWidget* a, const QWidget* b) {
  const auto* ra = qobject_cast<const QRadioButton*>(a);
  const auto* rb = qobject_cast<const QRadioButton*>(b);
  if (!ra || !rb) return a == b;
  if (ra->group() || rb->group()) return ra->group() == rb->group();
  return ra->autoExclusive() && rb->autoExclusive() && ra->parentWidget() == rb->parentWidget();
}

// Enter walks the tab order forwards only, from one control the user fills to
// the next (a choice of radios is one stop), passing over buttons, grids and
// tabs. After the last of them it stops on the first later button that has a
// caption (the window's action, such as "Pesquisar" or "Gravar"), without
// pressing it; when the window made its buttons before its fields, on the
// first captioned button below the control. With neither, the focus stays.
QWidget* JanelaBase::ProximoControle(QWidget* w) const {
  QWidget* de = ControleDe(w);
  const auto alcancavel = [this, de](QWidget* n) {
    return (n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && n->isVisible() && isAncestorOf(n) &&
           n->window() == this && ControleDe(n) == n && !MesmaEscolha(de, n);
  };
  const auto acao = [&alcancavel](QWidget* n) {
    auto* b = qobject_cast<QAbstractButton*>(n);
    return b && !ControleDeEntrada(b) && !b->text().isEmpty() && alcancavel(b);
  };
  QWidget* botao = nullptr;
  for (QWidget* n = de->nextInFocusChain(); n && n != this && n != de; n = n->nextInFocusChain()) {
    if (!alcancavel(n)) continue;
    if (ControleDeEntrada(n)) return escolhaMarcada(n);
    if (!botao && acao(n)) botao = n;
  }
  if (botao || de == this) return botao;
  const int base = de->mapTo(this, QPoint(0, de->height())).y();
  for (QWidget* n = nextInFocusChain(); n && n != this; n = n->nextInFocusChain())
    if (acao(n) && n->mapTo(this, QPoint()).y() >= base) return n;
  return nullptr;
}

void JanelaBase::PassaAoProximo(QWidget* w) {
  if (QWidget* n = ProximoControle(w)) n->setFocus(Qt::TabFocusReason);
}

bool JanelaBase::TrataTecla(QWidget* w, QKeyEvent* k) {
  // F4 and Alt+Down open a list, whatever the window gives those keys.
  if (qobject_cast<QComboBox*>(ControleDe(w)) &&
      (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))))
    return false;
  const QKeyCombination combinacao(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key()));
  if (const auto t = teclas_.constFind(combinacao.toCombined()); t != teclas_.constEnd()) {
    (*t)();
    return true;
  }
  if (k->key() == Qt::Key_Escape) return true;  // no window closes on Esc unless it says so
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return false;  // a memo keeps its new lines
  // A button the focus is on is pressed; check boxes and radios are left as they are.
  if (auto* b = qobject_cast<QAbstractButton*>(w); b && !ehEscolha(b)) {
    if (!k->isAutoRepeat()) Guarda([b] { b->click(); });
    return true;
  }
  Guarda([&] { PassaAoProximo(w); });
  return true;
}

void JanelaBase::keyPressEvent(QKeyEvent* e) {
  // An Enter that a memo let through (a read-only one) moves on from it.
  QWidget* foco = focusWidget();
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter && (qobject_cast<QPlainTextEdit*>(foco) || qobject_cast<QTextEdit*>(foco)) && isAncestorOf(foco)) {
    Guarda([&] { PassaAoProximo(foco); });
    return;
  }
  if (!TrataTecla(this, e)) QDialog::keyPressEvent(e);
}

bool JanelaBase::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return QDialog::eventFilter(o, e);
  auto* w = static_cast<QWidget*>(o);
  // Popups (menus, lists) keep their keys, and so does a menu bar the keyboard
  // is moving in: what it does not use reaches the window's own keys.
  if (w->window() != this || qobject_cast<QMenuBar*>(w)) return QDialog::eventFilter(o, e);
  if (TrataTecla(w, static_cast<QKeyEvent*>(e))) return true;
  return QDialog::eventFilter(o, e);
}
