#pragma once
#include <optional>

#include "core/db/database.h"

// The logged-in work as the code that needs it sees it: who is logged in, on
// which company and database. The login sets it; everything else reads it.
struct Sessao {
  int usuario = 0;   // USUARIOS.CODIGO of the logged user (0 before a login)
  int empresa = 0;   // the company chosen at login
  std::optional<Row> linhaUsuario;  // the user's row as the login read it (flags such as PERMITESEMSENHA)
  Database* banco = nullptr;  // nullptr: the program's main connection
  Database& db() const { return banco ? *banco : Database::main(); }
};

const Sessao& SessaoAtual();
void DefineSessao(const Sessao& sessao);
// Changes only the logged user (a login, or a test playing one).
void DefineUsuarioSessao(int usuario, std::optional<Row> linha = std::nullopt);
