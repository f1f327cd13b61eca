#include "testsupport/vendas.h"

#include <QStringList>

int VendasTeste::insere(const QString& tabela, const QString& chave, const Params& colunas) {
  QStringList nomes, marcas;
  Params p;
  int i = 0;
  for (auto it = colunas.begin(); it != colunas.end(); ++it, ++i) {
    nomes << it.key();
    marcas << QStringLiteral(":V%1").arg(i);
    p.insert(QStringLiteral("V%1").arg(i), it.value());
  }
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(", "), marcas.join(", "));
  if (chave.isEmpty()) {
    db_.execute(sql, p);
    return 0;
  }
  return db_.insertReturning(sql + QStringLiteral(" RETURNING ") + chave, p).toInt();
}

namespace {
Params Com(Params base, const Params& extra) {
  for (auto it = extra.begin(); it != extra.end(); ++it) base.insert(it.key(), it.value());
  return base;
}
}  // namespace

int VendasTeste::pessoa(const QString& nome, const Params& colunas) {
  return insere(QStringLiteral("PESSOAS"), QStringLiteral("CODIGO"),
                Com({{"NOME", nome}, {"APELIDO", nome.left(60)}, {"ENDERECO", QStringLiteral("RUA A")}}, colunas));
}

int VendasTeste::produto(const QString& descricao, const Params& colunas) {
  return insere(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), Com({{"DESCRICAO", descricao}}, colunas));
}

void VendasTeste::estoque(int produto, int empresa, const QString& estoque, const Params& colunas) {
  insere(QStringLiteral("PRODUTO_ESTOQUE"), QString(),
         Com({{"IDPRODUTO", produto}, {"IDEMPRESA", empresa}, {"ESTOQUE", estoque}}, colunas));
}

void VendasTeste::variante(int produto, int variante, const Params& colunas) {
  insere(QStringLiteral("PRODUTO_GRADE"), QStringLiteral("ID"), Com({{"IDGRADE", produto}, {"IDPRODUTO", variante}}, colunas));
}

void VendasTeste::similar(int produto, int similar) {
  insere(QStringLiteral("PRODUTO_SIMILAR"), QString(), {{"P1", produto}, {"P2", similar}});
}

int VendasTeste::marca(const QString& descricao) {
  return insere(QStringLiteral("MARCA"), QStringLiteral("ID"), {{"DESCRICAO", descricao}});
}

int VendasTeste::nf(const QString& tipo, const Params& colunas) {
  return insere(QStringLiteral("NF"), QStringLiteral("CODIGO"), Com({{"TIPO", tipo}}, colunas));
}

int VendasTeste::item(int nf, int produto, const QString& quantidade, const Params& colunas) {
  return insere(QStringLiteral("NF_PRODUTOS"), QStringLiteral("CODIGO"),
                Com({{"IDNF", nf}, {"CODIGOPRODUTO", produto}, {"QUANTIDADE", quantidade}}, colunas));
}

void VendasTeste::devolucao(int nfOrigem, int itemOrigem, const QString& quantidade, const QString& saldo) {
  insere(QStringLiteral("DEVOLUCAO"), QStringLiteral("ID"),
         {{"IDNFORIGEM", nfOrigem}, {"IDNFPRODUTOORIGEM", itemOrigem}, {"QUANTIDADE", quantidade}, {"QUANTIDADESALDO", saldo}});
}

int VendasTeste::comanda(int codigo, int pessoa, const Params& colunas) {
  return insere(QStringLiteral("COMANDAS"), QStringLiteral("ID"), Com({{"CODIGO", codigo}, {"IDPESSOA", pessoa}}, colunas));
}

void VendasTeste::itemComanda(int comanda, int produto, const QString& quantidade) {
  insere(QStringLiteral("COMANDASITENS"), QStringLiteral("ID"),
         {{"IDCOMANDA", comanda}, {"IDPRODUTO", produto}, {"QUANTIDADE", quantidade}});
}
