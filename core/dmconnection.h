#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "core/dados/configbanco.h"
#include "core/dados/db/database.h"
#include "core/dados/paf/tef.h"
#include "core/dados/sessao.h"
#include "core/dados/utils/inifile.h"

// Run-time parameters read from the configuration file (the company and the
// authorising user are the session's empresa and usuarioLiberou).
struct TParametros {
  int TamanhoGrid = 8;  // font size of every data grid ("SIZE" of "GRID")
};

// Direct-print request: print without preview on the named printer.
struct TPerguntaRel {
  bool Ativo = false;
  QString Impressora;
};

// The connection module: the configuration file, the database connection(s),
// the report settings and the values of the logged-in work.
class TdmConnection {
 public:
  // Creation: opens the configuration file in the program's folder (a file
  // that cannot be read is reported and counts as none), configures the
  // connection from the first entry (EntradaInicial), reads "Comunicador",
  // maps the network drive and switches direct printing off. Errors are
  // discarded, as at start-up.
  TdmConnection();
  ~TdmConnection();

  IniFile configini;
  TParametros TrelixParametros;
  bool Comunicador = false;
  QString AtivaRelatorio = QStringLiteral("A");  // report-design mode: "S" on, "A" off
  // The company of the configured entry, as the session holds it
  // (ConfiguraBanco sets it there).
  const int& Empresa = SessaoAtual().empresa;
  QString param_trelix, param_valor;
  QString prmRelatorio, prmRelatorioACBR;
  TPerguntaRel PerguntaRel;

  // The connection of every query of the system.
  Database& FDConnection1();
  // The chosen entry's database while a second database ("BANCO_PDV") is on; else nullptr.
  Database* FDConnectionPDV() { return pdvAtiva_ ? pdv_.get() : nullptr; }

  // Entries whose "IP" is not empty, in entry order; each carries its number.
  QList<EntradaBanco> ListaEntradas() const;

  void ConfiguraBanco(int entrada);
  // Configures the entry and remembers it: "EMPRESALOGADA" gets the list
  // position (the entry number when no position is given) and "USER" the name.
  // False when the configuration file is missing.
  bool GravaEmpresaLogada(int entrada, const QString& usuario, int posicaoLista = -1);
  // The login's two halves of it: the entry is configured and its position
  // remembered before the user is checked; the name typed reaches the file
  // only once the login succeeded. False when the file is missing.
  bool ConfiguraEmpresaLogada(int entrada, int posicaoLista = -1);
  bool GravaUsuarioLogado(const QString& usuario);
  bool MapeiaUnidadeRede();
  void ExecutaAppBat();
  static QString VersaoSistema();

  // The copy between the second database and the chosen entry's, with its
  // wait message; a failure is shown, never passed on.
  void SincronizaMultiBase();
  // Writes the fiscal register file (a program named "Velmora") and says so;
  // throws when it cannot.
  void CriaMD5app();
  QString CaminhoArqPAF;  // folder of the register file
  QString PARAM_MD5;      // MD5 of the last register file written
  // The payment-terminal handlers with their simulated printer state.
  GanchosTEF TEF;

 private:
  std::unique_ptr<Database> pdv_;
  bool pdvAtiva_ = false;
  bool avisouSemRegistroDeEnvio_ = false;  // the daily log has said the copy runs without INTEGRIDADE_ENVIO
};

extern TdmConnection* dmConnection;

// Text of a network-mapping result code; empty for codes that are not errors.
QString TextoErroMapeamento(int codigo);
