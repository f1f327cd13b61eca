#include "core/dados/vendas.h"

#include <stdexcept>

#include "core/dados/rateio.h"

namespace {

QString linhas(std::initializer_list<const char*> l) {
  QStringList r;
  for (const char* s : l) r << QString::fromLatin1(s);
  return r.join(QLatin1Char('\n'));
}

QString filtroPapel(quint8 papel) {
  switch (papel) {
    case 1: return QStringLiteral("AND P.CLIENTE = 1");
    case 2: return QStringLiteral("AND P.FORNECEDOR = 1");
    case 3: return QStringLiteral("AND P.TRANSPORTADOR = 1");
    case 4: return QStringLiteral("AND P.FUNCIONARIO = 1");
    case 5: return QStringLiteral("AND P.VENDEDOR = 1");
    case 6: return QStringLiteral("AND P.MOTORISTA = 1");
    default: return QString();
  }
}

}  // namespace

void LePessoaDAV(Database& db, int codigo, quint8 papel, TDAVPessoa& p) {
  // The city is read when there is one: a person without a city is found too.
  const auto r = db.selectOne(
      linhas({"SELECT P.CODIGO, P.OPERACAOPADRAO, P.NOME, P.CPFCNPJ, P.RGIE, P.FONE01, P.REFERENCIACOMERCIAL,",
              "P.CONSUMIDORFINAL, P.CONTRIBUINTEICMS, P.CONTRIBUINTEIPI, P.PAGACOMISSAO, C.CODIGO AS CODCIDADE, "
              "C.CIDADE",
              "FROM PESSOAS P LEFT JOIN CIDADE C ON P.CIDADE = C.CODIGO WHERE P.CODIGO = :PARAM"}) +
          QLatin1Char('\n') + filtroPapel(papel),
      {{QStringLiteral("PARAM"), codigo}});
  if (!r) {
    p.CODIGO = -1;
    return;
  }
  p.CODIGO = r->toInt(QStringLiteral("CODIGO"));
  p.OPERACAO = r->isNull(QStringLiteral("OPERACAOPADRAO")) ? -1 : r->toInt(QStringLiteral("OPERACAOPADRAO"));
  p.NOME = r->str(QStringLiteral("NOME"));
  p.CPFCNPJ = r->isNull(QStringLiteral("CPFCNPJ")) ? QStringLiteral("00000000000") : r->str(QStringLiteral("CPFCNPJ"));
  p.RGIE = r->str(QStringLiteral("RGIE"));
  p.FONE = r->str(QStringLiteral("FONE01"));
  p.INF_MSG = r->str(QStringLiteral("REFERENCIACOMERCIAL"));
  p.CONSUMIDOR = r->toInt(QStringLiteral("CONSUMIDORFINAL")) == 1;
  p.CONTRIBUINTEICMS = r->toInt(QStringLiteral("CONTRIBUINTEICMS")) == 1;
  p.CONTRIBUINTEIPI = r->toInt(QStringLiteral("CONTRIBUINTEIPI")) == 1;
  if (papel == quint8(PapelPessoa::Cliente) && !r->isNull(QStringLiteral("PAGACOMISSAO")))
    p.PAGACOMISSAO = r->toInt(QStringLiteral("PAGACOMISSAO")) == 1;
}

const QStringList& ColunasTotaisItens() {
  static const QStringList c = {
      "VALORTOTAL",  "QUANTIDADE",  "DESCONTOS",       "DESCONTO_RATEIO", "FRETE",           "OUTROS",
      "SEGURO",      "COMISSAO",    "BASEICMS",        "BASEICMSST",      "BASEPIS",         "BASECOFINS",
      "BASEIPI",     "VALORICMS",   "VALORICMSST",     "VALORPIS",        "VALORCOFINS",     "VALORIPI",
      "IMPESTIMADO_NAC", "IMPESTIMADO_IMP", "IMPESTIMADO_EST", "IMPESTIMADO_MUN"};
  return c;
}

SomasDocumento SomaDocumento(const ConjuntoMemoria& itens, const ConjuntoMemoria& servicos) {
  SomasDocumento s;
  for (const QString& c : ColunasTotaisItens()) s.itens.insert(c, itens.Soma(c));
  s.servicos = servicos.Soma(QStringLiteral("VALORTOTAL"));
  return s;
}

void AplicaTotais(Registro& nf, const SomasDocumento& s) {
  auto define = [&](const char* campo, Money v) { nf.defineMoney(QString::fromLatin1(campo), v); };
  auto soma = [&](const char* coluna) { return s.item(QString::fromLatin1(coluna)); };
  define("COMISSAO", soma("COMISSAO"));
  define("VALORCONSUMO", Money());
  define("VALORENERGIA", Money());
  define("VALORSERVICO", s.servicos);
  define("VALORPRODUTO", soma("VALORTOTAL"));
  define("VALORTOTAL", soma("VALORTOTAL") - s.descontos() + soma("FRETE") + soma("OUTROS") + soma("SEGURO") +
                           s.servicos + soma("VALORICMSST") + soma("VALORIPI"));
  for (const char* c : {"BASEICMS", "BASEICMSST", "BASEPIS", "BASECOFINS", "BASEIPI", "VALORICMS", "VALORICMSST",
                        "VALORPIS", "VALORCOFINS", "VALORIPI"})
    define(c, soma(c));
  define("VALORFRETE", soma("FRETE"));
  define("VALORFRETE_SOMADO", soma("FRETE"));
  define("VALOROUTROS", soma("OUTROS"));
  define("VALOROUTROS_SOMADO", soma("OUTROS"));
  define("VALORDESCONTO", s.descontos());
  define("VALORDESCONTOS_PROD", soma("DESCONTOS"));
  define("VALORDESCONTOS_NF", soma("DESCONTO_RATEIO"));
  define("VALORACRESCIMO", soma("SEGURO"));  // the document has no insurance column of its own
  define("TOTALITENS", soma("QUANTIDADE"));
  const Money nac = soma("IMPESTIMADO_NAC"), imp = soma("IMPESTIMADO_IMP"), est = soma("IMPESTIMADO_EST"),
              mun = soma("IMPESTIMADO_MUN");
  define("IMPOSTOS_NAC", nac);
  define("IMPOSTOS_IMP", imp);
  define("IMPOSTOS_EST", est);
  define("IMPOSTOS_MUN", mun);
  define("IMPOSTOSTOTAIS", nac + imp + est + mun);
}

Money Restante(const Registro* nf, const ConjuntoMemoria& pagamentos) {
  const Money total = nf ? nf->money(QStringLiteral("VALORTOTAL")) : Money();
  return total - pagamentos.Soma(QStringLiteral("VALORTOTAL"));
}

std::optional<ComissaoRep> ComissaoRepresentante(Database& db, int representante, int subgrupo) {
  // An item column left empty counts as 0, so that it does not drop the item.
  QString sql = linhas(
      {"SELECT SUM((COALESCE(NFP.VALORTOTAL, 0) + COALESCE(NFP.OUTROS, 0) + COALESCE(NFP.SEGURO, 0) + "
       "COALESCE(NFP.FRETE, 0)) - (COALESCE(NFP.DESCONTOS, 0) + COALESCE(NFP.DESCONTO_RATEIO, 0))) AS TOTAL,",
       "P.VALORSERVICO FROM NF", "INNER JOIN PESSOAS P ON NF.IDREPRESENTANTE = P.CODIGO",
       "INNER JOIN NF_PRODUTOS NFP ON NF.CODIGO = NFP.IDNF", "INNER JOIN PRODUTOS PP ON NFP.CODIGOPRODUTO = PP.CODIGO",
       "WHERE NF.IDREPRESENTANTE = :PARAM", "AND NF.CANCELADA = 0", "AND NF.TIPO = 'SP'"});
  Params p{{QStringLiteral("PARAM"), representante}};
  if (subgrupo > 0) {
    sql += QStringLiteral("\nAND (PP.SUBGRUPO IS NULL OR NOT PP.SUBGRUPO = :PARAM1)");
    p.insert(QStringLiteral("PARAM1"), subgrupo);
  }
  sql += QStringLiteral("\nGROUP BY 2");
  const auto r = db.selectOne(sql, p);
  if (!r) return std::nullopt;
  ComissaoRep c;
  c.total = r->money(QStringLiteral("TOTAL"));
  c.percentual = r->money(QStringLiteral("VALORSERVICO"));
  c.comissao = RateiaPar(c.total, c.percentual, Money::fromInt(100));
  return c;
}

QList<Row> VeiculosDaPessoa(Database& db, int pessoa) {
  return db.select(linhas({"SELECT C.CODIGO, (C.PLACA || ' - ' || COALESCE(C.DESCRICAO, '')) AS PLACA, C.DESCRICAO, "
                           "C.ANO, C.MODELO, C.IDPROPRIETARIO",
                           "FROM CTE_VEICULOS C WHERE C.IDPROPRIETARIO = :PARAM ORDER BY C.CODIGO"}),
                   {{QStringLiteral("PARAM"), pessoa}});
}

QList<Row> EquipamentosDaPessoa(Database& db, int pessoa) {
  const QString sql = QStringLiteral("SELECT E.* FROM EQUIPAMENTOS E \nWHERE E.IDPROPRIETARIO = :PARAM ORDER BY E.CODIGO");
  QList<Row> r = db.select(sql, {{QStringLiteral("PARAM"), pessoa}});
  if (r.isEmpty()) r = db.select(sql, {{QStringLiteral("PARAM"), 0}});
  return r;
}

QList<Row> ListaComandas(Database& db, const QString& texto) {
  // A typed text longer than the name column is searched as far as the column goes.
  return db.pesquisa(
      linhas({"SELECT DISTINCT C.*, SUBSTRING(P.NOME FROM 1 FOR 25) AS NOME, P.APELIDO FROM COMANDAS C",
              "INNER JOIN COMANDASITENS CI ON C.ID = CI.IDCOMANDA", "INNER JOIN PESSOAS P ON C.IDPESSOA = P.CODIGO",
              "WHERE ((P.NOME COLLATE PT_BR LIKE :PARAM) OR (CAST(C.CODIGO AS VARCHAR(255)) LIKE :PARAM))", "ORDER BY C.CODIGO"}),
      {{QStringLiteral("PARAM"), QLatin1Char('%') + texto + QLatin1Char('%')}});
}

QList<Row> ItensComanda(Database& db, int idComanda) {
  return db.select(
      linhas({"SELECT C.ID, C.CODIGO, C.IDPESSOA, C.STATUS, C.OBS, CI.ID AS IDITEM, CI.IDPRODUTO, CI.QUANTIDADE, "
              "CI.DATAHORA,",
              "SUBSTRING(P.NOME FROM 1 FOR 25) AS NOME, PO.DESCRICAO, (PO.PRECO * CI.QUANTIDADE) AS VALOR FROM COMANDAS C",
              "INNER JOIN COMANDASITENS CI ON C.ID = CI.IDCOMANDA", "INNER JOIN PESSOAS P ON C.IDPESSOA = P.CODIGO",
              "INNER JOIN PRODUTOS PO ON CI.IDPRODUTO = PO.CODIGO", "WHERE C.ID = :PARAM", "ORDER BY CI.ID"}),
      {{QStringLiteral("PARAM"), idComanda}});
}

std::optional<Row> ConfigPdv(Database& db, int empresa) {
  return db.selectOne(QStringLiteral("SELECT * FROM CONFIG_PDV C WHERE C.IDEMPRESA = :PARAM"),
                      {{QStringLiteral("PARAM"), empresa}});
}

Money TaxaServico(const std::optional<Row>& cfg, Money somaItens) {
  if (!cfg || cfg->toInt(QStringLiteral("TAXASERVICO")) != 1) return Money();
  const Money fixa = cfg->money(QStringLiteral("TAXAFIXA"));
  if (fixa > Money()) return fixa;
  const Money percentual = cfg->money(QStringLiteral("TAXAPERCENTUAL"));
  if (percentual > Money()) return RateiaPar(somaItens, percentual, Money::fromInt(100));
  return Money();
}

void TransfereComanda(Database& db, int origem, int destino) {
  if (origem == destino) return;
  ComTransacao(db, [&] {
    // Both tabs are locked, in the order of their keys, before anything is read.
    for (const int id : {qMin(origem, destino), qMax(origem, destino)})
      if (db.execute(QStringLiteral("UPDATE COMANDAS C SET C.IDPESSOA = C.IDPESSOA WHERE C.ID = :ID"),
                     {{QStringLiteral("ID"), id}}) != 1)
        throw std::runtime_error(QStringLiteral("A comanda %1 não existe mais.").arg(id).toStdString());
    const auto livre = db.selectOne(
        QStringLiteral("SELECT C.CODIGO, C.IDPESSOA, (SELECT COUNT(*) FROM COMANDASITENS CI WHERE CI.IDCOMANDA = C.ID) "
                       "AS ITENS FROM COMANDAS C WHERE C.ID = :ID"),
        {{QStringLiteral("ID"), destino}});
    if (livre->toInt(QStringLiteral("IDPESSOA")) != 0 || livre->toInt(QStringLiteral("ITENS")) != 0)
      throw std::runtime_error(QStringLiteral("A comanda %1 não está mais livre: outra estação a abriu.")
                                   .arg(livre->str(QStringLiteral("CODIGO")))
                                   .toStdString());
    const QVariant pessoa = db.scalar(QStringLiteral("SELECT C.IDPESSOA FROM COMANDAS C WHERE C.ID = :ID"),
                                      {{QStringLiteral("ID"), origem}});
    const Params p{{QStringLiteral("PARAM"), destino}, {QStringLiteral("PARAM1"), origem}};
    db.execute(QStringLiteral("UPDATE COMANDASITENS C SET C.IDCOMANDA = :PARAM WHERE C.IDCOMANDA = :PARAM1"), p);
    db.execute(QStringLiteral("UPDATE COMANDASOPERACOES C SET C.IDCOMANDA = :PARAM WHERE C.IDCOMANDA = :PARAM1"), p);
    db.execute(QStringLiteral("UPDATE COMANDAS C SET C.IDPESSOA = :PARAM, C.OBS = '' WHERE C.ID = :PARAM2"),
               {{QStringLiteral("PARAM"), pessoa}, {QStringLiteral("PARAM2"), destino}});
    db.execute(QStringLiteral("UPDATE COMANDAS C SET C.IDPESSOA = 0, C.OBS = '' WHERE C.ID = :PARAM"),
               {{QStringLiteral("PARAM"), origem}});
  });
}
