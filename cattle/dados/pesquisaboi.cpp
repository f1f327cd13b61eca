#include "cattle/dados/pesquisaboi.h"

#include <QHash>
#include <algorithm>

#include "cattle/dados/movimento.h"

namespace {
// The lines drive the join (by date or by key); the names are looked up by
// their primary keys. "+ 0" keeps the optimizer from starting at a small name
// table and reaching the lines through an attribute's index, which reads
// every line of that attribute instead of the days asked.
const char* const kJuncoes =
    "FROM BOI_LANCAMENTO BL\n"
    "INNER JOIN BOI_RETIRO BR ON BL.IDRETIRO + 0 = BR.ID\n"
    "INNER JOIN BOI_CATEGORIA BC ON BL.IDCATEGORIA + 0 = BC.ID\n"
    "INNER JOIN BOI_STATUS BS ON BL.IDSTATUS + 0 = BS.ID\n"
    "INNER JOIN BOI_INVERNADA BI ON BL.IDINVERNADA + 0 = BI.ID\n"
    "INNER JOIN BOI_PASTO BP ON BL.IDBASTO + 0 = BP.ID\n"
    "INNER JOIN BOI_RACA BRR ON BL.IDRACA + 0 = BRR.ID\n";
}  // namespace

ComandoSql SqlPesquisaBoi(const FiltroConsultaBoi& f) {
  FiltroSql filtro;
  filtro.params.insert(QStringLiteral("DATAI"), f.dataI);
  filtro.params.insert(QStringLiteral("DATAF"), f.dataF);
  FiltraChaves(filtro, "BL",
               {{"IDRETIRO", f.retiro}, {"IDINVERNADA", f.invernada}, {"IDCATEGORIA", f.categoria},
                {"IDSTATUS", f.status}, {"IDRACA", f.raca}});
  if (!f.tipo.isEmpty()) filtro.adiciona(QStringLiteral("BL.TIPOMOVIMENTO = :TIPO"), {{QStringLiteral("TIPO"), f.tipo}});
  const QString sql =
      QStringLiteral(
          "SELECT BL.ID, BL.DATA, BL.QUANTIDADE, BR.DESCRICAO AS RETIRO, BC.DESCRICAO AS CATEGORIA, BS.DESCRICAO AS STATUS,\n"
          "%1 AS STRTIPO,\n"
          "BI.DESCRICAO AS INVERNADA, BP.DESCRICAO AS PASTO,\n"
          "BL.TIPOMOVIMENTO, BRR.DESCRICAO AS RACA\n"
          "%2"
          "WHERE BL.DATA BETWEEN :DATAI AND :DATAF%3")
          .arg(SqlStrTipo(QStringLiteral("BL.TIPOMOVIMENTO")), QLatin1String(kJuncoes), filtro.texto);
  return {sql, filtro.params};
}

QList<Row> PesquisaBoi(Database& db, const FiltroConsultaBoi& f) {
  const ComandoSql c = SqlPesquisaBoi(f);
  return db.select(c.sql, c.params);
}

QList<Row> DetalheBoi(Database& db, int id) {
  return db.select(
      QStringLiteral("SELECT BL.ID, BL.DATA, BL.QUANTIDADE, BR.DESCRICAO AS RETIRO, BC.DESCRICAO AS CATEGORIA, "
                     "BS.DESCRICAO AS STATUS, BI.DESCRICAO AS INVERNADA, BP.DESCRICAO AS PASTO,\n"
                     "BL.TIPOMOVIMENTO, BRR.DESCRICAO AS RACA\n") +
          QLatin1String(kJuncoes) + QStringLiteral("WHERE BL.ID = :ID"),
      {{QStringLiteral("ID"), id}});
}

namespace {

// What deleting the lines takes from each invernada's balance (an entry
// deleted lowers it, an exit deleted raises it).
QHash<int, qint64> efeitoDaExclusao(Database& db, const Params& ids) {
  QHash<int, qint64> efeito;
  for (const Row& l : db.select(
           QStringLiteral("SELECT IDINVERNADA, TIPOMOVIMENTO, QUANTIDADE FROM BOI_LANCAMENTO WHERE ID IN (:ID1, :ID2)"), ids))
    efeito[l.toInt(QStringLiteral("IDINVERNADA"))] -=
        EfeitoNoSaldo(l.str(QStringLiteral("TIPOMOVIMENTO")), l.toLongLong(QStringLiteral("QUANTIDADE")));
  return efeito;
}

}  // namespace

ResultadoExclusao ExcluiLancamento(Database& db, int id) {
  ResultadoExclusao r;
  ComInvernadasTravadas(db, [&] {
    r = {};
    const auto link = db.selectOne(
        QStringLiteral("SELECT ID, IDBOILANCAMENTO_O, IDBOILANCAMENTO_D FROM BOI_TRANSFERENCIAS "
                       "WHERE ((IDBOILANCAMENTO_O = :PARAM) OR (IDBOILANCAMENTO_D = :PARAM))"),
        {{QStringLiteral("PARAM"), id}});
    const int id1 = link ? link->toInt(QStringLiteral("IDBOILANCAMENTO_O")) : id;
    const int id2 = link ? link->toInt(QStringLiteral("IDBOILANCAMENTO_D")) : id;
    const Params ids = {{QStringLiteral("ID1"), id1}, {QStringLiteral("ID2"), id2}};
    // A line never changes invernada: the ones read here are the ones to lock.
    TravaInvernadas(db, efeitoDaExclusao(db, ids).keys());
    // Under the locks the lines are read again, as they are now, and no
    // invernada is left below zero by the deletion.
    const QHash<int, qint64> efeito = efeitoDaExclusao(db, ids);
    for (auto it = efeito.begin(); it != efeito.end(); ++it) {
      if (it.value() >= 0) continue;
      const qint64 resta = SaldoInvernada(db, it.key()) + it.value();
      if (resta < 0)
        throw ExclusaoRecusada(QStringLiteral("Com esse lançamento o SALDO ficará negativo em: %1").arg(resta));
    }
    if (link) {
      db.execute(QStringLiteral("DELETE FROM BOI_TRANSFERENCIAS WHERE ID = :PARAM"),
                 {{QStringLiteral("PARAM"), link->toInt(QStringLiteral("ID"))}});
      r.transferencia = true;
    }
    r.linhas = db.execute(QStringLiteral("DELETE FROM BOI_LANCAMENTO WHERE ID IN (:ID1, :ID2)"), ids);
  });
  return r;
}

PedidoRelatorio PedidoDetalheBoi(Database& db, int id) {
  return PedidoRelatorio(QStringLiteral("detalhe_boilistagem"), QStringLiteral("BOI_STATUS"), DetalheBoi(db, id));
}

PedidoRelatorio PedidoListagemBoi(const QList<Row>& linhas, const QDate& dataI, const QDate& dataF, const QString& filtros) {
  PedidoRelatorio p(QStringLiteral("boilistagem"), QStringLiteral("BOI_LISTAGEM"), linhas);
  p.variavel(QStringLiteral("VAR_DATAI"), QStringLiteral("Date"), dataI)
      .variavel(QStringLiteral("VAR_DATAF"), QStringLiteral("Date"), dataF)
      .variavel(QStringLiteral("VAR_FILTROS"), QStringLiteral("String"), filtros);
  return p;
}
