#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/dados/db/database.h"

// A child table of a registry: rows that belong to one parent row through a
// column holding its key, with no key of their own (two rows may be equal).
struct DescricaoFilhos {
  QString tabela;      // "PESSOAMETA"
  QString colunaPai;   // "IDPESSOA"
  QStringList colunas; // the data columns, without the parent's
  QString ordem;       // ORDER BY of the reading ("VALORINICIAL"); empty: as stored
};

// The parent's child rows (the data columns only).
QList<Row> LeFilhos(Database& db, const DescricaoFilhos& d, const QVariant& chavePai);

// Replaces the parent's child rows with the given ones, inside the caller's
// transaction. lidas are the rows as they were read when the parent was
// loaded: when the table holds other rows now, another station changed them
// meanwhile and the write is refused (RegistroRecusado) before anything is
// written. Throws DbError for a refused statement.
void GravaFilhos(Database& db, const DescricaoFilhos& d, const QVariant& chavePai, const QList<Row>& lidas,
                 const QList<Row>& linhas);

// Removes every child row of the parent (caller's transaction).
void ApagaFilhos(Database& db, const DescricaoFilhos& d, const QVariant& chavePai);

// A row of a child table made from named values.
Row LinhaFilha(const QStringList& colunas, const QList<QVariant>& valores);
