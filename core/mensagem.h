#pragma once
#include <QDate>
#include <QString>
#include <exception>

#include "core/dados/utils/money.h"

// Message kinds, in their fixed order.
enum eMSG {
  MSG_ERR,         // 0
  ERR_OTHER,       // 1
  MSG_WAR,         // 2
  MSG_INF,         // 3
  INF_OTHER,       // 4
  MSG_WAIT,        // 5
  WAIT_TEXT,       // 6
  MSG_CONF,        // 7
  CONF_OTHER,      // 8
  MSG_OK,          // 9
  INF_OK,          // 10
  MSG_PASSWORD,    // 11
  MSG_INPUT_TEXT,  // 12
  MSG_INPUT_INT,   // 13
  MSG_INPUT_CURR,  // 14
  MSG_NOTACUPOM    // 15
};

// The answer of one dialog: the button used and what was typed.
struct RespostaMensagem {
  // 6 "&Sim" ("&Nota"), 7 "&Não" ("&Cupom"), 3 "&Fechar", 1 confirmed input,
  // 2 closed otherwise (always 2 for the wait kinds); 0 while the dialog
  // holds an invalid number.
  int retorno = 3;
  // What was typed, kept only with a confirmed input (retorno 1).
  QString texto;    // typed text; the password for MSG_PASSWORD
  QString usuario;  // typed user (MSG_PASSWORD)
  int inteiro = 0;  // MSG_INPUT_INT
  Money valor;      // MSG_INPUT_CURR
  bool sim() const { return retorno == 6; }
  static RespostaMensagem de(int retorno) {
    RespostaMensagem r;
    r.retorno = retorno;
    return r;
  }
};

// The answer variables that the special-permission check and the registries
// share, set from every dialog's answer: iMsgRetorno is its retorno (2
// before every dialog); iMsgConfirmacao 6 after "&Sim"/"&Nota", 9999 after
// "&Não" of CONF_OTHER, 2 after "&OK" of MSG_PASSWORD, and a yes/no question
// not answered "&Sim" never leaves 6 behind; sMsgTexto and sMsgUsuario the
// typed text and user of MSG_PASSWORD and MSG_INPUT_TEXT, emptied by "&Fechar".
extern int iMsgRetorno;
extern int iMsgConfirmacao;
extern QString sMsgTexto;
extern QString sMsgUsuario;

// Shows the message dialog, writes the daily log line and returns the
// answer once the user has closed the dialog. The two wait kinds stay open
// (closed by FechaMensagem or by the next message) and answer 2.
// espera and codigo are accepted and have no effect.
RespostaMensagem Mensagem(eMSG tipo, const QString& texto, const QString& titulo = QString(),
                          const QString& detalhe = QString(), int espera = 0,
                          const QString& codigo = QStringLiteral("999"));

// Closes the wait dialogs left open by Mensagem (never a modal dialog).
void FechaMensagem();

// Appends one line to the daily log "log/<date digits>.trelix" beside the
// program (Latin-1, CRLF). Never fails visibly.
void GravaLog(const QString& tipo, const QString& descricao, const QString& erro);
// The log file of a day: "<program>/log/ddMMyyyy.trelix".
QString ArquivoLogDoDia(const QDate& dia);

// The text as the dialog shows and logs it: outer blanks and control
// characters removed, runs of blanks shortened, first letter a-z in upper case.
QString LimpaTexto(const QString& texto);

// The detail of an error as the message shows it: the text of the exception,
// and for a database error the database's own words under it (a row that a
// foreign key keeps: "O registro é usado por outros cadastros ou lançamentos.").
// A failure is shown so by MostraFalha.
QString DetalheErro(const std::exception& e);

// ---- Failures shown as messages.

// A failure is shown through Mensagem as an error with the given text, the
// title "OPS, ALGO DEU ERRADO!" and the error as the detail; a failure whose
// cause is known (CausaConhecida: a lost connection, another station's lock)
// says the cause in place of the text. An ErroComMensagem is shown with its
// own text, title and detail instead. Guarda (core/ui/guarda.h) shows the
// failures of every handler so.
inline const QString kErroPadrao = QStringLiteral("Não foi possível enviar a solicitação!");
// The text of the report handlers; shown without a title.
inline const QString kErroRelatorio = QStringLiteral("Ocorreu um erro!");

// How a failure is shown: the message's text, with or without the title, as
// an error or (for refusals the user can read as information) as
// information. The handlers of the message dialog itself only write the
// failure to the daily log: showing it would open another message dialog.
struct TextoErro {
  QString texto = kErroPadrao;
  bool comTitulo = true;
  bool informacao = false;
  bool soNoLog = false;
  static TextoErro Relatorio() { return {kErroRelatorio, false}; }
  static TextoErro SoNoLog() { return {kErroPadrao, true, false, true}; }
};

// Shows the failure so; a failure of the message dialog's own handlers only
// goes to the daily log (TextoErro::SoNoLog).
void MostraFalha(const std::exception& e, const TextoErro& erro = {});

// ---- Where a message is shown: the message dialog (core/janelamensagem/), which
// the start-up installs (InstalaDialogoMensagem, core/janelamensagem/exibicao.h)
// before the first message, as does a test that shows real windows. Until
// one is installed, as without a screen, a message is only logged and
// answers 2.
class TelaMensagens {
 public:
  virtual ~TelaMensagens() = default;
  // Shows one message (texts already cleaned) and returns the answer once the
  // user closed it; a wait kind stays open, and its answer is not read.
  virtual RespostaMensagem mostra(eMSG tipo, const QString& texto, const QString& titulo, const QString& detalhe,
                                  int espera) = 0;
  // Closes the wait messages left open.
  virtual void fechaEsperas() = 0;
};

// Installs (or, with nullptr, removes) where messages are shown.
void DefineTelaMensagens(TelaMensagens* tela);

// ---- Seam for tests: while a script is installed, Mensagem records what it
// would show (texts already cleaned) and takes the scripted answer instead of
// opening the dialog (a typed number may come as texto, read as the dialog
// reads it). The log line is written either way.
struct MensagemExibida {
  eMSG tipo;
  QString texto, titulo, detalhe;
};

class RoteiroMensagens {
 public:
  virtual ~RoteiroMensagens() = default;
  virtual RespostaMensagem responde(const MensagemExibida& m) = 0;
};

// Installs (or, with nullptr, removes) the script.
void DefineRoteiroMensagens(RoteiroMensagens* roteiro);
