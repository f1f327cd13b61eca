#pragma once
#include <QList>
#include <QString>
#include <stdexcept>

#include "core/dados/utils/inifile.h"

// The database entries of the configuration file and the settings the
// configuration forms keep beside them. Entry 0 is the section "BANCO_DADOS",
// entry n "BANCO_DADOSn" (n up to 999); an entry is in use while its "IP" is
// not empty. Every write goes through IniFile, keeping the rest of the file.

constexpr int kUltimaEntradaBanco = 999;

// "trelixconfig.ini" in the program's folder.
QString ArquivoConfiguracao();

QString SecaoEntradaBanco(int numero);

// One entry as the login and the configuration lists show it.
struct EntradaBanco {
  int numero = 0;   // 0 for "BANCO_DADOS", n for "BANCO_DADOSn"
  QString empresa;  // "EMPRESA" as typed, default "EMPRESA PRINCIPAL"
};
// The entries in use, in entry order; each carries its number.
QList<EntradaBanco> ListaEntradasBanco(const IniFile& ini);
// The first entry not in use; -1 when all of them are.
int PrimeiraEntradaLivre(const IniFile& ini);
// The entry start-up configures: entry 0 when it is in use; else the one the
// login preselects (position "EMPRESALOGADA" of the list), else the first in
// use; 0 when none is.
int EntradaInicial(const IniFile& ini);

// A file write that failed, or a value the file cannot hold; what() is the
// message for the user.
class ErroConfiguracao : public std::runtime_error {
 public:
  explicit ErroConfiguracao(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

// What the entry form edits. An empty server address is a database file
// opened by the embedded engine on this computer.
struct DadosEntradaBanco {
  QString empresa, ip, caminho, usuario, senha;
};
// The entry as the form shows it: the server part of "PATH" as it is written
// there ("192.168.0.10/3051", a host name), none for a plain path (a file on
// this computer); the server in "IP" only when there is no "PATH". Without
// "CAMINHO" the path is taken from "PATH".
DadosEntradaBanco LeEntradaBanco(const IniFile& ini, int numero);
// Writes the entry's keys at once. "PATH" is "IP:path" with an address, the
// plain path without one; the entry then keeps "IP" 127.0.0.1 (this computer),
// which also keeps it in use. Of an entry in use, only what differs from
// LeEntradaBanco is written: saved unchanged, it stays as the file had it.
// Throws ErroConfiguracao.
void GravaEntradaBanco(IniFile& ini, int numero, const DadosEntradaBanco& dados);

// The second database of a point-of-sale station: "PDV" of "BANCO_PDV" is
// "1" while it is on, and entry 0 then names the database on this computer.
struct DadosPdv {
  bool ligado = false;
  QString caminho, usuario, senha;
};
// On: the path, user and password of entry 0; off: all empty.
DadosPdv LePdv(const IniFile& ini);
// Entry 0 holds something other than what the station's database would write there.
bool PdvSubstituiEntradaPrincipal(const IniFile& ini, const DadosPdv& dados);
// "BANCO_PDV" names a database ("PATH" or "CAMINHO" filled).
bool SegundoBancoConfigurado(const IniFile& ini);
// On: "PDV" = "1" and entry 0 through the local server; off: "PDV" = "0" and
// the second database's keys emptied. Throws ErroConfiguracao.
void GravaPdv(IniFile& ini, const DadosPdv& dados);

// The point-of-sale type of "CONFIG_PAF".
struct ConfigPaf {
  bool ecf = false;  // "TIPOPAF" "ECF"; anything else is "DAV"
  QString cni, serie;
};
ConfigPaf LeConfigPaf(const IniFile& ini);
void GravaConfigPaf(IniFile& ini, const ConfigPaf& paf);

// "MODELO" = "ALHEIO" of "CONFIGURACOES", written when a configuration form
// opens (it creates the file when missing).
void MarcaModeloConfiguracao(IniFile& ini);
