#include "cattle/dados/listasaldo.h"

#include "cattle/dados/movimento.h"

namespace {
QString Soma(const QString& colunaMovimento, const QString& conjunto, const char* nome) {
  return QStringLiteral("COALESCE((SELECT SUM(B.QUANTIDADE) FROM BOI_LANCAMENTO B WHERE B.%1 = S.ID "
                        "AND B.TIPOMOVIMENTO IN %2), 0) AS %3")
      .arg(colunaMovimento, conjunto, QLatin1String(nome));
}
}  // namespace

QString SqlListaComSaldo(const QString& colunas, const QString& nomes, const QString& origem,
                         const QString& colunaMovimento, const char* filtro) {
  // The registry table is the first name of the origin ("BOI_INVERNADA S ...").
  const QString tabelaCadastro = origem.section(QLatin1Char(' '), 0, 0);
  // One row by its key: two index-driven sums are cheapest.
  if (QLatin1String(filtro) == QLatin1String(kFiltroChave))
    return QStringLiteral(
               "SELECT %1, ENTRADAS, SAIDAS, (ENTRADAS - SAIDAS) AS SALDO FROM\n"
               "(SELECT %2,\n%3,\n%4\nFROM %5\nWHERE %6) L")
        .arg(nomes, colunas, Soma(colunaMovimento, SqlEntradas(), "ENTRADAS"), Soma(colunaMovimento, SqlSaidas(), "SAIDAS"),
             origem, QLatin1String(filtro));
  // A whole list: the lines are read once, summed per key and code, folded
  // into entries and exits, and joined to the registry rows by key. The
  // registry's own keys join the union so that rows without lines get zeros,
  // and the grouped stream drives the join (computed once, each registry row
  // then found by its primary key). "+ 0" keeps the grouping a sort rather
  // than a walk of the whole index.
  return QStringLiteral(
             "SELECT %1, ENTRADAS, SAIDAS, (ENTRADAS - SAIDAS) AS SALDO FROM\n"
             "(SELECT %2, G.ENTRADAS, G.SAIDAS\n"
             "FROM %5,\n"
             " (SELECT T.ID, SUM(IIF(T.TIPO IN %3, T.Q, 0)) AS ENTRADAS, SUM(IIF(T.TIPO IN %4, T.Q, 0)) AS SAIDAS FROM\n"
             "   (SELECT K.ID, '' AS TIPO, 0 AS Q FROM %8 K\n"
             "    UNION ALL\n"
             "    SELECT B.%6 + 0, B.TIPOMOVIMENTO, SUM(B.QUANTIDADE) FROM BOI_LANCAMENTO B GROUP BY 1, 2) T\n"
             "  GROUP BY T.ID) G\n"
             "WHERE G.ID = S.ID AND %7) L")
      .arg(nomes, colunas, SqlEntradas(), SqlSaidas(), origem, colunaMovimento,
           QLatin1String(filtro), tabelaCadastro);
}
