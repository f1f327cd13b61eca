#include "testsupport/principalaberta.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include "core/main/tfrmmaster.h"

PrincipalAberta::PrincipalAberta(std::function<void()> verifica) : verifica_(std::move(verifica)) {
  qApp->installEventFilter(this);
}

PrincipalAberta::~PrincipalAberta() { qApp->removeEventFilter(this); }

bool PrincipalAberta::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Show)
    if (auto* janela = qobject_cast<TfrmMaster*>(o)) confere(janela, QThread::currentThread()->loopLevel());
  return false;
}

// The window is shown before its loop starts: events handled on the way
// (a wait notice painting itself) wait for that loop.
void PrincipalAberta::confere(QPointer<TfrmMaster> janela, int nivel) {
  QTimer::singleShot(0, this, [this, janela, nivel] {
    if (!janela || !janela->isVisible()) return;
    if (QThread::currentThread()->loopLevel() <= nivel) return confere(janela, nivel);
    ++vezes_;
    if (verifica_) verifica_();
    janela->reject();
  });
}
