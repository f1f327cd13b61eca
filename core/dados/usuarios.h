#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "core/dados/db/database.h"

// Statements of the login, the main window and the special permissions.

// The active user of that name (typed in upper case).
std::optional<Row> UsuarioAtivo(Database& db, const QString& usuario);
// A user by code, active or not.
std::optional<Row> UsuarioPorCodigo(Database& db, int codigo);
// Every cash register still open.
QList<Row> CaixasAbertos(Database& db);
// The open register of a cash operator: the register numbered by the user's
// code and opened by the user's person (a null person finds a null one).
std::optional<Row> CaixaDoOperador(Database& db, int codigoUsuario, const QVariant& idPessoa);

// The active user of that code is an administrator ("ADMIN" = "Sim").
bool EhAdministrador(Database& db, int usuario);

// The row of SISTEMA (versions), when there is one.
std::optional<Row> LeSistema(Database& db);
// Reads the company rows once: the login's proof that the database answers.
void TestaEmpresas(Database& db);

// The active user holds special permission numero (or 0, every one) with PERMITE = 1.
bool TemPermissaoEspecial(Database& db, int usuario, int numero);
// The grant row (CODIGO, PERMITE) of an active user found by name and
// password digest for one permission number.
std::optional<Row> ConcessaoEspecial(Database& db, const QString& digesto, const QString& usuario, int numero);

// Sets ATIVO of one row of a table by its key column, in one transaction;
// the number of rows changed. Table and column are names given by the program
// (checked to be plain names, never USUARIOS: a user is switched by the
// users registry's rule); the values are bound.
int DefineAtivo(Database& db, const QString& tabela, const QString& colunaChave, int chave, int ativo);
