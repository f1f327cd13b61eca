#include "core/dados/produtos.h"

#include "core/dados/utils/sistema.h"

namespace {

QString linhas(std::initializer_list<const char*> l) {
  QStringList r;
  for (const char* s : l) r << QString::fromLatin1(s);
  return r.join(QLatin1Char('\n'));
}

QString texto(const Row& r, const char* coluna) {
  const QString c = QString::fromLatin1(coluna);
  return r.has(c) ? r.str(c) : QString();
}

}  // namespace

std::optional<Row> LeProduto(Database& db, int codigo) {
  return db.selectOne(QStringLiteral("SELECT * FROM PRODUTOS P WHERE P.CODIGO = :PARAM"), {{QStringLiteral("PARAM"), codigo}});
}

QList<Row> ListaGrade(Database& db, int codigo, int empresa) {
  return db.select(linhas({"SELECT P1.CODIGO, (SELECT FIRST 1 B.ESTOQUETOTAL FROM BUSCA_PRODUTOS(P1.CODIGO, P1.ITEM, 1, "
                           ":EMPRESA, 0) B) AS ESTOQUE, PG.D_COR, PG.D_TAMANHO,",
                           "PG.OBSERVACAO", "FROM PRODUTO_GRADE PG", "INNER JOIN PRODUTOS P ON PG.IDGRADE = P.CODIGO",
                           "INNER JOIN PRODUTOS P1 ON PG.IDPRODUTO = P1.CODIGO", "WHERE PG.IDGRADE = :PARAM",
                           "ORDER BY PG.ID"}),
                   {{QStringLiteral("PARAM"), codigo}, {QStringLiteral("EMPRESA"), empresa}});
}

QList<Row> ListaSimilares(Database& db, int codigo, int empresa) {
  // A similar product without a brand is listed too; the procedure's first
  // row gives the stock.
  return db.select(
      linhas({"SELECT DISTINCT P.CODIGO, P.CODIGOGERENCIAL, P.CODIGOBARRAS, P.DESCRICAO, (SELECT FIRST 1 B.ESTOQUETOTAL "
              "FROM BUSCA_PRODUTOS(P.CODIGO, 'P', 1, :EMPRESA, 0) B WHERE B.CODIGO = P.CODIGO) AS ESTOQUE, P.PRECO, "
              "P.PRECOPRAZO,",
              "P.PRECOATACADO, P.LOCACAO, M.DESCRICAO AS MARCA", "FROM PRODUTOS P",
              "INNER JOIN PRODUTO_SIMILAR PS ON ((P.CODIGO = PS.P2) AND (PS.P1 = :PARAM))",
              "LEFT JOIN MARCA M ON P.MARCA = M.ID", "ORDER BY 1"}),
      {{QStringLiteral("PARAM"), codigo}, {QStringLiteral("EMPRESA"), empresa}});
}

QString ExpressaoTotalEstoque(const OpcoesEstoque& o) {
  QString t = QStringLiteral("(PE.ESTOQUE");
  if (o.somaSemNota) t += QStringLiteral(" + PE.VENDASSNF");
  if (o.descontaOrcamento) t += QStringLiteral(" - PE.VENDASDAV");
  if (o.descontaPreVenda) t += QStringLiteral(" - PE.VENDASPRE");
  if (o.descontaOs) t += QStringLiteral(" - PE.VENDASOS");
  if (o.descontaPedido) t += QStringLiteral(" - PE.VENDASPEDIDO");
  return t + QStringLiteral(") AS TOTAL");
}

QList<Row> ListaEstoque(Database& db, int codigo, int empresa, int localEstoque, const OpcoesEstoque& opcoes) {
  const QString sql =
      QStringLiteral("SELECT PE.ESTOQUE, P.CUSTOVENDA, P.CUSTOMEDIO, PE.VENDASDAV, PE.VENDASPRE, PE.VENDASPEDIDO, "
                     "PE.VENDASOS, PE.VENDASSNF,\n") +
      ExpressaoTotalEstoque(opcoes) +
      QStringLiteral("\nFROM PRODUTO_ESTOQUE PE\n"
                     "INNER JOIN PRODUTOS P ON PE.IDPRODUTO = P.CODIGO AND PE.IDLOCALESTOQUE = :PARAM_IDLOCALESTOQUE\n"
                     "WHERE PE.IDPRODUTO = :PARAM AND PE.IDEMPRESA = :PARAM_EMPRESA");
  return db.select(sql, {{QStringLiteral("PARAM_IDLOCALESTOQUE"), localEstoque},
                         {QStringLiteral("PARAM"), codigo},
                         {QStringLiteral("PARAM_EMPRESA"), empresa}});
}

PedidoRelatorio PedidoEstoqueProdutos(int empresa, int codigo, int funcionario) {
  PedidoRelatorio p(QStringLiteral("estoqueprodutos"));
  p.variavel(QStringLiteral("EMPRESA"), QStringLiteral("Integer"), empresa)
      .variavel(QStringLiteral("VAR_IDPRODUTO"), QStringLiteral("Integer"), codigo)
      .variavel(QStringLiteral("IDFUNCIONARIO"), QStringLiteral("Integer"), funcionario);
  return p;
}

ConsultaBusca MontaPesquisaProdutos(const FiltroProdutos& f) {
  QString sql = f.limite >= 1 ? QStringLiteral("SELECT FIRST :LIMITE P.* ") : QStringLiteral("SELECT P.*");
  sql += QStringLiteral(
      "\nFROM BUSCA_PRODUTOS(:PARAM,:PARAM_TIPO,:PARAM_ATIVO,:PARAM_EMPRESA, :PARAM_LOCALESTOQUE)P\n"
      "INNER JOIN PRODUTOS PP ON P.CODIGO = PP.CODIGO");
  Params p{{QStringLiteral("PARAM_TIPO"), f.tipoItem},
           {QStringLiteral("PARAM_ATIVO"), f.ativo},
           {QStringLiteral("PARAM_EMPRESA"), f.empresa},
           {QStringLiteral("PARAM_LOCALESTOQUE"), f.localEstoque}};
  if (f.limite >= 1) p.insert(QStringLiteral("LIMITE"), f.limite);
  if (f.modo == FiltroProdutos::Modo::Codigo) {
    p.insert(QStringLiteral("PARAM"), f.texto);
    sql += QStringLiteral(" WHERE P.ITEMGRADE = 0");
    bool decimal = false;
    const int codigo = f.texto.trimmed().toInt(&decimal);
    if (f.codigoExato && EhInteiro(f.texto) && f.texto.size() < 10) {
      if (decimal) {
        sql += QStringLiteral("\nAND ((P.CODIGO = :PARAM_CODIGO) or (P.CODIGOGERENCIAL = :PARAM))");
        p.insert(QStringLiteral("PARAM_CODIGO"), codigo);
      } else {
        sql += QStringLiteral("\nAND (P.CODIGOGERENCIAL = :PARAM)");
      }
    }
    if (!decimal || codigo == 0) sql += QStringLiteral("\nORDER BY P.CODIGOGERENCIAL");
    return {sql, p};
  }
  // By description: empty texts and unset keys match every product, those
  // whose columns are empty included.
  p.insert(QStringLiteral("PARAM"), QString());
  sql += QStringLiteral(
      "\nWHERE COALESCE(PP.DESCRICAOALONGADA COLLATE PT_BR, '') LIKE :PARAM1\n"
      "AND COALESCE(PP.APLICACAO COLLATE PT_BR, '') LIKE :PARAM2\n"
      "AND COALESCE(PP.LOCACAO COLLATE PT_BR, '') LIKE :PARAM3 AND P.ITEMGRADE = 0");
  p.insert(QStringLiteral("PARAM1"), PadraoContem(f.descricao));
  p.insert(QStringLiteral("PARAM2"), PadraoContem(f.aplicacao));
  p.insert(QStringLiteral("PARAM3"), PadraoContem(f.locacao));
  auto chave = [&](const char* coluna, const char* parametro, const QVariant& valor) {
    if (!valor.isValid()) return;
    sql += QStringLiteral("\nAND %1 = :%2").arg(QString::fromLatin1(coluna), QString::fromLatin1(parametro));
    p.insert(QString::fromLatin1(parametro), valor);
  };
  auto valor = [](const auto& o) { return o ? QVariant(*o) : QVariant(); };
  chave("PP.GRUPO", "PARAM4", valor(f.grupo));
  chave("PP.SUBGRUPO", "PARAM5", valor(f.subgrupo));
  chave("PP.MARCA", "PARAM6", valor(f.marca));
  chave("P.NCMSTRING", "PARAM8", valor(f.ncm));
  chave("P.TRIBUTACAO", "PARAM9", valor(f.tributacao));
  sql += QStringLiteral("\nAND PP.TIPOPRODUTO = :PARAM7");
  p.insert(QStringLiteral("PARAM7"), f.tipoProduto.left(2));
  return {sql, p};
}

QStringList InformacoesProduto(const Row& produto) {
  return {QStringLiteral("Descrição Longa: ") + texto(produto, "DESCRICAOALONGADA"),
          QStringLiteral("Local: ") + texto(produto, "LOCACAO"),
          QStringLiteral("Aplicação/Outros: ") + texto(produto, "APLICACAO")};
}

QString FormatoDecimais(int decimais) {
  switch (decimais) {
    case 0: return QStringLiteral("#0");
    case 1: return QStringLiteral("#,#0.0");
    case 2: return QStringLiteral("#,##0.00");
    case 3: return QStringLiteral("#,###0.000");
    default: return decimais < 0 ? QStringLiteral("#0") : QStringLiteral("#,####0.0000");
  }
}
