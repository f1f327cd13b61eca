#pragma once
// What a window under test expects of the running program: the program
// folder, the connection module and a logged user; reports go to a PDF file.
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "core/dados/sessao.h"
#include "core/dados/utils/apppaths.h"
#include "core/dmconnection.h"
#include "core/janelamensagem/exibicao.h"
#include "core/login/tfrmlogin.h"
#include "core/relatorios/relatorio.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/modelosrelatorio.h"
#include "testsupport/testdb.h"
#include "testsupport/textopdf.h"

inline void PreparaAmbienteJanelas(int usuario = 1) {
  InstalaDialogoMensagem();
  DefinePastaPrograma(TestDb::pastaTemporaria());
  if (!dmConnection) {
    MensagensRoteiro semArquivo;  // no configuration file in the test folder
    dmConnection = new TdmConnection();
  }
  if (!frmLogin) frmLogin = new TfrmLogin();
  DefineUsuarioSessao(usuario);
  // Reports are written to a file, never previewed.
  Relatorio().DefineSaidaPdfTeste(PastaPrograma() + QStringLiteral("/saida.pdf"));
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

