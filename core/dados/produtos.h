#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/dados/busca/consultabusca.h"
#include "core/dados/db/database.h"
#include "core/dados/pedidorelatorio.h"

// Statements of the product detail dialog and of the product search.

// A product's row (PRODUTOS.*), when it exists.
std::optional<Row> LeProduto(Database& db, int codigo);

// The variants of a product with variants: CODIGO, ESTOQUE (the variant's
// stock at every location of the company), D_COR, D_TAMANHO, OBSERVACAO.
QList<Row> ListaGrade(Database& db, int codigo, int empresa);

// The similar products of a product, with or without a brand: CODIGO,
// CODIGOGERENCIAL, CODIGOBARRAS, DESCRICAO, ESTOQUE, PRECO, PRECOPRAZO,
// PRECOATACADO, LOCACAO, MARCA.
QList<Row> ListaSimilares(Database& db, int codigo, int empresa);

// Which quantities the stock TOTAL counts: the stock, plus what was sold
// without a fiscal document when somaSemNota is on, minus the reservations
// of the open sales documents that are on. The product registry chooses
// them; every one is off unless it says otherwise.
struct OpcoesEstoque {
  bool somaSemNota = false;
  bool descontaOrcamento = false;  // VENDASDAV
  bool descontaPreVenda = false;   // VENDASPRE
  bool descontaOs = false;         // VENDASOS
  bool descontaPedido = false;     // VENDASPEDIDO
};
// The TOTAL column of the stock list, e.g. "(PE.ESTOQUE + PE.VENDASSNF) AS TOTAL".
QString ExpressaoTotalEstoque(const OpcoesEstoque& opcoes);

// A product's stock at one location of a company: ESTOQUE, CUSTOVENDA,
// CUSTOMEDIO, VENDASDAV, VENDASPRE, VENDASPEDIDO, VENDASOS, VENDASSNF, TOTAL.
QList<Row> ListaEstoque(Database& db, int codigo, int empresa, int localEstoque, const OpcoesEstoque& opcoes = {});

// The stock report of a product ("estoqueprodutos", which reads its own data).
PedidoRelatorio PedidoEstoqueProdutos(int empresa, int codigo, int funcionario);

// The product registry's search, by code (first mode) or by description and
// the registry's filters (second mode).
struct FiltroProdutos {
  enum class Modo { Codigo, Descricao };
  Modo modo = Modo::Codigo;
  QString texto;              // typed text (code mode)
  QString descricao, aplicacao, locacao;  // description mode: each matched anywhere
  std::optional<int> grupo, subgrupo, marca, tributacao;  // nullopt: any
  std::optional<QString> ncm;  // the NCM code's text
  QString tipoProduto;        // the registry's type; its first two characters are compared
  bool codigoExato = false;   // the exact-code option
  int limite = 0;             // row limit; below 1 lists every row
  QString tipoItem = QStringLiteral("P");
  int ativo = 1;
  int empresa = 0;
  int localEstoque = 0;
};
ConsultaBusca MontaPesquisaProdutos(const FiltroProdutos& filtro);

// The information lines of the product registry about one product.
QStringList InformacoesProduto(const Row& produto);

// The display format of a quantity or price column for a number of decimals.
QString FormatoDecimais(int decimais);
