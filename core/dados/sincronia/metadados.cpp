/*
 * Reads table metadata from the Firebird system tables and builds quoted identifiers and paged
 * reads from it. TRIM removes the padding of the catalogue's fixed-width names.
 */
#include "core/dados/sincronia/metadados.h"

QStringList ColunasTabela(Database& db, const QString& tabela) {
  QStringList colunas;
  // The table name is bound as given, so it must match the catalogue's spelling; computed columns
  // are dropped through RDB$COMPUTED_BLR.
  const QList<Row> linhas = db.select(
      QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_FIELDS RF "
                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                     "WHERE RF.RDB$RELATION_NAME = :TABELA AND F.RDB$COMPUTED_BLR IS NULL "
                     "ORDER BY RF.RDB$FIELD_POSITION"),
      {{QStringLiteral("TABELA"), tabela}});
  for (const Row& l : linhas) colunas << l.str(QStringLiteral("NOME"));
  return colunas;
}

QString ChavePrimaria(Database& db, const QString& tabela) {
  const QList<Row> linhas = db.select(
      QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_CONSTRAINTS C "
                     "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                     "WHERE C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
      {{QStringLiteral("TABELA"), tabela}});
  // A composite key returns several rows and yields an empty name, as no key does.
  return linhas.size() == 1 ? linhas.first().str(QStringLiteral("NOME")) : QString();
}

QString Identificador(const QString& nome) {
  QString n = nome;
  // Inner quotes are doubled: ab"c becomes "ab""c".
  return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString ListaIdentificadores(const QStringList& nomes) {
  QStringList r;
  r.reserve(nomes.size());
  for (const QString& n : nomes) r << Identificador(n);
  return r.join(QLatin1Char(','));
}

void PercorrePorChave(Database& db, const QString& tabela, const QStringList& colunas, const QString& chave, int lote,
                      const std::function<void(const QList<Row>&)>& trata) {
  const QString inicio = QStringLiteral("SELECT %1 FROM %2").arg(ListaIdentificadores(colunas), Identificador(tabela));
  const QString ordem = QStringLiteral(" ORDER BY %1 ROWS :LOTE").arg(Identificador(chave));
  QList<Row> pagina = db.select(inicio + ordem, {{QStringLiteral("LOTE"), lote}});
  while (!pagina.isEmpty()) {
    const QVariant ultimo = pagina.last().value(chave);
    trata(pagina);
    // A short page ends the walk with no further query; a full last page costs one more query,
    // which returns empty.
    if (pagina.size() < lote) break;
    // A whole-number key starts the next page at the next number, so that the
    // index scan does not read the last row again.
    bool inteiro = false;
    const qint64 n = ultimo.toLongLong(&inteiro);
    // Example: a last integer key of 1500 gives WHERE key >= 1501; text or double keys use > with
    // the last value itself.
    const bool proximo = inteiro && ultimo.typeId() != QMetaType::QString && ultimo.typeId() != QMetaType::Double;
    pagina = db.select(inicio + QStringLiteral(" WHERE %1 %2 :LIMITE").arg(Identificador(chave), proximo ? ">=" : ">") + ordem,
                       {{QStringLiteral("LIMITE"), proximo ? QVariant(n + 1) : ultimo}, {QStringLiteral("LOTE"), lote}});
  }
}
