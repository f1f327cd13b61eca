#include "cattle/comum/formboi.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QKeyEvent>
#include <QWidget>

#include "core/look/ajustaformulario.h"
#include "core/mensagem.h"

JanelaBoi::JanelaBoi(QWidget* parent, const QString& nome, const QString& titulo) : QDialog(parent) {
  setObjectName(nome);
  setWindowTitle(titulo);
}

JanelaBoi::~JanelaBoi() { SalvaGrades(this); }

void JanelaBoi::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (mostrada_) return;
  mostrada_ = true;
  AjustaFormulario(this);
  aoMostrar();
}

QDateEdit* NovaData(QWidget* parent) {
  auto* d = new QDateEdit(parent);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  d->setDate(QDate::currentDate());
  return d;
}

void Protegido(const std::function<void()>& trabalho) {
  try {
    trabalho();
  } catch (const std::exception& e) {
    MostraErro(e);
  }
}

void ProtegidoRelatorio(const std::function<void()>& trabalho) {
  try {
    trabalho();
  } catch (const std::exception& e) {
    Mensagem(ERR_OTHER, QStringLiteral("Ocorreu um erro!"), QString(), DetalheErro(e));
  }
}

void PreviaEnter(QWidget* form) {
  for (QWidget* w : form->findChildren<QWidget*>()) w->installEventFilter(form);
}

bool EnterPassaAoProximo(QWidget* form, QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  if (qobject_cast<QAbstractButton*>(o)) return false;
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || !form->isAncestorOf(w)) return false;
  QWidget* n = w;
  do {
    n = n->nextInFocusChain();
  } while (n != w && !((n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && n->isVisible() && form->isAncestorOf(n)));
  n->setFocus(Qt::TabFocusReason);
  return true;
}
