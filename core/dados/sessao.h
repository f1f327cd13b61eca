#pragma once
#include <optional>

#include "core/dados/db/database.h"

// The logged-in work as the code that needs it sees it: who is logged in, on
// which company and database, the company's configuration row and who
// authorised the last special permission. It is the one place these live:
// the connection module, the documents module and the main window read
// their fields of the same names from it.
struct Sessao {
  // Not the logged user: the grid-layout files and the permission check read
  // this number, and the stored layout files are named with 0. The main
  // window shows it as TfrmMaster::IDUsuario.
  static constexpr int IDUsuario = 0;
  int usuario = 0;   // USUARIOS.CODIGO of the logged user (0 before a login)
  // The company of the chosen database entry: set by every configuration of
  // an entry (start-up, login), so it is the login's company once logged in.
  int empresa = 0;
  std::optional<Row> linhaUsuario;  // the user's row as the login read it (flags such as PERMITESEMSENHA)
  // The configuration row (company, city, CONFIG) last opened, and the
  // company it was opened for; nullopt while closed (unreachable database, no row).
  std::optional<Row> config;
  int empresaConfig = 0;
  int usuarioLiberou = 0;  // code of the user who authorised the last special permission
  Database* banco = nullptr;  // nullptr: the program's main connection
  Database& db() const { return banco ? *banco : Database::main(); }
};

const Sessao& SessaoAtual();
void DefineSessao(const Sessao& sessao);
// Changes only the logged user (a login, or a test playing one).
void DefineUsuarioSessao(int usuario, std::optional<Row> linha = std::nullopt);
// Changes only the company (the configuration of a database entry).
void DefineEmpresaSessao(int empresa);
// Changes only the configuration row and the company it belongs to.
void DefineConfigSessao(int empresa, std::optional<Row> linha);
// Changes only the authorising user.
void DefineLiberouSessao(int usuario);
