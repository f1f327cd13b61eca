#include "core/startup.h"

#include <QApplication>

#include "core/dados/sessao.h"
#include "core/datamodules.h"
#include "core/dmconnection.h"
#include "core/login/tfrmlogin.h"
#include "core/look/estilo.h"

namespace {
bool terminacao = false;
}  // namespace

TfrmLogin* IniciaAplicacao() {
  terminacao = false;
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) AplicaEstiloAplicacao(*app);
  dmConnection = new TdmConnection();
  dmCadastros = new TdmCadastros();
  dmDataSets = new TdmDataSets();
  dmConsultas = new TdmConsultas();
  frmLogin = new TfrmLogin();
  return frmLogin;
}

void FinalizaAplicacao() {
  delete frmLogin;
  frmLogin = nullptr;
  DefineSessao(Sessao());
  delete dmConsultas;
  dmConsultas = nullptr;
  delete dmDataSets;
  dmDataSets = nullptr;
  delete dmCadastros;
  dmCadastros = nullptr;
  delete dmConnection;
  dmConnection = nullptr;
  Database::main().fecha();
}

void TerminaAplicacao() {
  terminacao = true;
  // Queued, so that it also ends a program whose loop has not started yet and
  // leaves the running handler to finish first.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool TerminacaoSolicitada() { return terminacao; }
