#include "core/startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/dados/sessao.h"
#include "core/datamodules.h"
#include "core/dmconnection.h"
#include "core/login/tfrmlogin.h"
#include "core/look/estilo.h"

namespace {
bool terminacao = false;
}  // namespace

void InstalaIdioma() {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  static QTranslator* qt = nullptr;
  if (qt || !QCoreApplication::instance()) return;
  qt = new QTranslator(QCoreApplication::instance());
  if (qt->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
}

TfrmLogin* IniciaAplicacao() {
  terminacao = false;
  InstalaIdioma();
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
