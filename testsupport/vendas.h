#pragma once
#include <QString>

#include "core/dados/db/database.h"

// A small catalogue, documents, people and order tabs written straight into
// a test database, so that the sales-side tests state only what they show.
// Every insert takes further columns by name; amounts are given as text
// ("18.00"). Each returns the new row's key.
class VendasTeste {
 public:
  explicit VendasTeste(Database& db) : db_(db) {}

  int pessoa(const QString& nome, const Params& colunas = {});
  int produto(const QString& descricao, const Params& colunas = {});
  void estoque(int produto, int empresa, const QString& estoque, const Params& colunas = {});
  void variante(int produto, int variante, const Params& colunas = {});
  void similar(int produto, int similar);
  int marca(const QString& descricao);
  int nf(const QString& tipo, const Params& colunas = {});
  int item(int nf, int produto, const QString& quantidade, const Params& colunas = {});
  // One earlier return of an origin line, with the balance it left.
  void devolucao(int nfOrigem, int itemOrigem, const QString& quantidade, const QString& saldo);
  int comanda(int codigo, int pessoa = 0, const Params& colunas = {});
  void itemComanda(int comanda, int produto, const QString& quantidade);

  // INSERT of the given columns into a table, returning the key column.
  int insere(const QString& tabela, const QString& chave, const Params& colunas);

 private:
  Database& db_;
};
