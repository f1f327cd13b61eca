#pragma once
#include <QString>

#include "core/dados/db/database.h"

// People and cities written straight into a test database, so that the
// registry's tests state only what they show. The seed city 5002704
// (CAMPO GRANDE, MS) is every person's unless told otherwise.
class PessoasTeste {
 public:
  explicit PessoasTeste(Database& db) : db_(db) {}

  static constexpr int kCampoGrande = 5002704;

  void cidade(int codigo, const QString& nome, const QString& uf);
  // An active client with the name as nickname, an address and the seed
  // city; the columns given replace those. Returns CODIGO.
  int pessoa(const QString& nome, const Params& colunas = {});
  // A person with a fixed code (people 1 and 2 of a site).
  void pessoaComCodigo(int codigo, const QString& nome);
  int conta(const QString& sql, const Params& p = {});

 private:
  Database& db_;
};
