#include "core/encerramento.h"

#include <QCoreApplication>

namespace {
bool terminacao = false;
}  // namespace

void TerminaAplicacao() {
  terminacao = true;
  // Queued, so that it also ends a program whose loop has not started yet and
  // leaves the running handler to finish first.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool TerminacaoSolicitada() { return terminacao; }

void RetomaAplicacao() { terminacao = false; }
