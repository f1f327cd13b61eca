#pragma once
#include "core/dados/db/database.h"

// A user's rights in one registry (USUARIOS_CADASTRO): only the value 1
// allows; a user without a row for the registry is allowed nothing.
struct DireitosCadastro {
  bool incluir = false, alterar = false, deletar = false, relatorio = false, detalhes = false, outros = false;
  static DireitosCadastro Todos();
  // Reads the row of the user and registry number; throws DbError.
  static DireitosCadastro Le(Database& db, int usuario, int numeroCadastro);
};

// Which right governs a button of a registry window.
enum class Direito { Nenhum, Incluir, Alterar, Deletar, Relatorio, Detalhes, Outros };
bool Permite(const DireitosCadastro& d, Direito direito);

// The code of the logged user (0 before a login).
int UsuarioLogado();
