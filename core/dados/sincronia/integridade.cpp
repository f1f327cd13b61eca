/*
 * Writes the bookkeeping the copy leaves in a database: one INTEGRIDADE row per copied item, and
 * stored row digests in a table's MD5 column.
 */
#include "core/dados/sincronia/integridade.h"

#include "core/dados/sincronia/md5registro.h"
#include "core/dados/sincronia/metadados.h"

void GravaIntegridade(Database& db, const QString& codigo, qint64 id) {
  db.execute(QStringLiteral("UPDATE OR INSERT INTO INTEGRIDADE (COD, CODID) VALUES (:COD, :CODID) MATCHING (COD, CODID)"),
             {{QStringLiteral("COD"), codigo}, {QStringLiteral("CODID"), id}});
}

bool GravaMD5Tabela(Database& db, const QString& tabela, const QString& chave, qint64 valor) {
  const QString t = Identificador(tabela), k = Identificador(chave);
  const QList<Row> linhas =
      valor > 0 ? db.select(QStringLiteral("SELECT * FROM %1 P WHERE P.%2 = :PARAM").arg(t, k), {{QStringLiteral("PARAM"), valor}})
                : db.select(QStringLiteral("SELECT * FROM %1 WHERE ((MD5 IS NULL) OR (MD5 = ''))").arg(t));
  for (const Row& linha : linhas) {
    // No column list is given, so every column of the row is used, and EntraNoMD5 leaves out MD5
    // itself.
    const QString md5 = MD5Registro(linha);
    if (linha.str(QStringLiteral("MD5")) == md5) continue;
    // The key bound in the UPDATE is valor itself when positive, otherwise each row's own key
    // column.
    const QVariant chaveLinha = valor > 0 ? QVariant(valor) : linha.value(chave);
    db.execute(QStringLiteral("UPDATE %1 SET MD5 = :PARAM WHERE %2 = :PARAM1").arg(t, k),
               {{QStringLiteral("PARAM"), md5}, {QStringLiteral("PARAM1"), chaveLinha}});
  }
  return !linhas.isEmpty();
}
