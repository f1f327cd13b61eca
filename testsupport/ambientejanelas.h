#pragma once
// What a window under test expects of the running program: the program
// folder, the connection module and a logged user; reports go to a PDF file.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>

#include "core/apppaths.h"
#include "core/dados/sessao.h"
#include "core/dmconnection.h"
#include "core/login/tfrmlogin.h"
#include "core/reports/relatorio.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/testdb.h"

inline void PreparaAmbienteJanelas(int usuario = 1) {
  DefinePastaPrograma(TestDb::pastaTemporaria());
  if (!dmConnection) {
    MensagensRoteiro semArquivo;  // no configuration file in the test folder
    dmConnection = new TdmConnection();
  }
  if (!frmLogin) frmLogin = new TfrmLogin();
  frmLogin->User = usuario;
  DefineUsuarioSessao(usuario);
  // Reports are written to a file, never previewed.
  Relatorio().DefineSaidaPdfTeste(PastaPrograma() + QStringLiteral("/saida.pdf"));
}

// The report templates of the source tree, where the program finds them
// (relatorios/ in the program's folder).
inline void InstalaModelosRelatorio(const QString& pasta = PastaPrograma()) {
  const QDir origem(qEnvironmentVariable("TRELIX_SOURCE_DIR") + QStringLiteral("/relatorios"));
  QDir().mkpath(pasta + QStringLiteral("/relatorios"));
  for (const QString& f : origem.entryList(QDir::Files)) {
    QFile::remove(pasta + QStringLiteral("/relatorios/") + f);
    QFile::copy(origem.filePath(f), pasta + QStringLiteral("/relatorios/") + f);
  }
}

// Typed into an edit as a user types it: through its mask and its
// upper-case conversion, replacing what it held.
inline void DigitaNoEdit(QLineEdit* e, const QString& texto) {
  e->setFocus();
  e->selectAll();
  e->del();
  e->home(false);
  e->insert(texto);
}

// The text of a PDF as pdftotext reads it (-layout keeps the columns).
inline QString TextoDoPdf(const QString& pdf, bool layout = true) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {layout ? QStringLiteral("-layout") : QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}
