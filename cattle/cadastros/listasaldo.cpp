#include "cattle/cadastros/listasaldo.h"

#include "cattle/movimento.h"

namespace {
QString Soma(const QString& colunaMovimento, const char* conjunto, const char* nome) {
  return QStringLiteral("COALESCE((SELECT SUM(B.QUANTIDADE) FROM BOI_LANCAMENTO B WHERE B.%1 = S.ID "
                        "AND B.TIPOMOVIMENTO IN %2), 0) AS %3")
      .arg(colunaMovimento, QLatin1String(conjunto), QLatin1String(nome));
}
}  // namespace

QString SqlListaComSaldo(const QString& colunas, const QString& nomes, const QString& origem,
                         const QString& colunaMovimento, const char* filtro) {
  // One row by its key: two index-driven sums are cheapest.
  if (QLatin1String(filtro) == QLatin1String(kFiltroChave))
    return QStringLiteral(
               "SELECT %1, ENTRADAS, SAIDAS, (ENTRADAS - SAIDAS) AS SALDO FROM\n"
               "(SELECT %2,\n%3,\n%4\nFROM %5\nWHERE %6) L")
        .arg(nomes, colunas, Soma(colunaMovimento, kSqlEntradas, "ENTRADAS"), Soma(colunaMovimento, kSqlSaidas, "SAIDAS"),
             origem, QLatin1String(filtro));
  // A whole list: the lines are read once and grouped, instead of two sums per row.
  return QStringLiteral(
             "SELECT %1, ENTRADAS, SAIDAS, (ENTRADAS - SAIDAS) AS SALDO FROM\n"
             "(SELECT %2, COALESCE(G.ENTRADAS, 0) AS ENTRADAS, COALESCE(G.SAIDAS, 0) AS SAIDAS\n"
             "FROM %5\n"
             "LEFT JOIN (SELECT B.%6 + 0 AS ID,\n"
             "  SUM(IIF(B.TIPOMOVIMENTO IN %3, B.QUANTIDADE, 0)) AS ENTRADAS,\n"
             "  SUM(IIF(B.TIPOMOVIMENTO IN %4, B.QUANTIDADE, 0)) AS SAIDAS\n"
             "  FROM BOI_LANCAMENTO B GROUP BY 1) G ON G.ID = S.ID\n"
             "WHERE %7) L")
      .arg(nomes, colunas, QLatin1String(kSqlEntradas), QLatin1String(kSqlSaidas), origem, colunaMovimento,
           QLatin1String(filtro));
}

QList<ColunaLista> ColunasSaldo() {
  return {{QStringLiteral("ENTRADAS"), QString(), ColunaLista::Tipo::Inteiro},
          {QStringLiteral("SAIDAS"), QString(), ColunaLista::Tipo::Inteiro},
          {QStringLiteral("SALDO"), QString(), ColunaLista::Tipo::Inteiro}};
}
