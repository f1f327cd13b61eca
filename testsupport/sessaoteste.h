#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "core/dados/db/database.h"

class TestDb;

// The program started for a test, as IniciaAplicacao starts it: a program
// folder of its own whose trelixconfig.ini lists the test database (entry 0,
// or the given entry numbers, each pointing at the database or, for an
// entry named in entradasInvalidas, at a file that does not exist), the data
// modules and the login window (frmLogin). Everything is freed at the end.
class SessaoTeste {
 public:
  explicit SessaoTeste(const TestDb& db, const QList<int>& entradas = {0}, const QList<int>& entradasInvalidas = {},
                       int tamanhoGrid = 8);
  ~SessaoTeste();
  SessaoTeste(const SessaoTeste&) = delete;
  SessaoTeste& operator=(const SessaoTeste&) = delete;

  // Makes the user the logged user, as a successful login leaves it.
  void loga(int codigo);
  const QString& pasta() const { return pasta_; }

 private:
  QString pasta_;
};

// A program started on a database of its own made from the schema, the main
// connection on it and a user logged in: what a window under test expects.
class ProgramaLogado {
 public:
  explicit ProgramaLogado(int usuario = 1);
  ~ProgramaLogado();
  TestDb& db() { return *db_; }
  SessaoTeste& sessao() { return *sessao_; }

 private:
  std::unique_ptr<TestDb> db_;
  std::unique_ptr<SessaoTeste> sessao_;
};

// The trelixconfig.ini that SessaoTeste writes into its program folder, for a
// program started in a process of its own.
void EscreveConfiguracaoTeste(const QString& pasta, const TestDb& db, const QList<int>& entradas = {0},
                              const QList<int>& entradasInvalidas = {}, int tamanhoGrid = 8);

// Inserts an active user whose password is stored by the system's digest rule;
// further columns (flags, IDPESSOA, ATIVO...) may be given. Returns CODIGO.
int CriaUsuario(Database& db, const QString& usuario, const QString& senha, const Params& colunas = {});
// Inserts a person and returns CODIGO.
int CriaPessoa(Database& db, const QString& nome);
