#include "core/ui/janelabase.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/look/ajustaformulario.h"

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
  // Controls made after the window was built are watched too.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  if (mostrada_) return;
  mostrada_ = true;
  if (!aparenciaPropria_) AjustaFormulario(this);
  aoMostrar();
}

void JanelaBase::PassaAoProximo(QWidget* w) {
  QWidget* n = w;
  do {
    n = n->nextInFocusChain();
  } while (n != w && !((n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && n->isVisible() && isAncestorOf(n)));
  n->setFocus(Qt::TabFocusReason);
}

bool JanelaBase::TrataTecla(QWidget* w, QKeyEvent* k) {
  const QKeyCombination combinacao(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key()));
  if (const auto t = teclas_.constFind(combinacao.toCombined()); t != teclas_.constEnd()) {
    (*t)();
    return true;
  }
  if (k->key() == Qt::Key_Escape) return true;  // no window closes on Esc unless it says so
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return false;
  Guarda([&] { PassaAoProximo(w); });
  return true;
}

void JanelaBase::keyPressEvent(QKeyEvent* e) {
  if (!TrataTecla(this, e)) QDialog::keyPressEvent(e);
}

bool JanelaBase::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return QDialog::eventFilter(o, e);
  auto* w = static_cast<QWidget*>(o);
  if (w->window() != this) return QDialog::eventFilter(o, e);  // popups (menus, lists) keep their keys
  if (TrataTecla(w, static_cast<QKeyEvent*>(e))) return true;
  return QDialog::eventFilter(o, e);
}
