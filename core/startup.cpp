#include "core/startup.h"

#include "core/datamodules.h"
#include "core/dmconnection.h"
#include "core/login/tfrmlogin.h"

TfrmLogin* IniciaAplicacao() {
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
