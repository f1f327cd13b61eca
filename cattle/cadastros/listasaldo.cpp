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
  return QStringLiteral(
             "SELECT %1, ENTRADAS, SAIDAS, (ENTRADAS - SAIDAS) AS SALDO FROM\n"
             "(SELECT %2,\n%3,\n%4\nFROM %5\nWHERE %6) L")
      .arg(nomes, colunas, Soma(colunaMovimento, kSqlEntradas, "ENTRADAS"), Soma(colunaMovimento, kSqlSaidas, "SAIDAS"),
           origem, QLatin1String(filtro));
}

QList<ColunaLista> ColunasSaldo() {
  return {{QStringLiteral("ENTRADAS"), QString(), ColunaLista::Tipo::Inteiro},
          {QStringLiteral("SAIDAS"), QString(), ColunaLista::Tipo::Inteiro},
          {QStringLiteral("SALDO"), QString(), ColunaLista::Tipo::Inteiro}};
}
