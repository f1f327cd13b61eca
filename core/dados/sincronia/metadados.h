#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/dados/db/database.h"

// What the copy between two databases needs to know of a table, read from
// the database's own catalogue, so that it copies by column name whatever
// columns each database has.

// The columns of a table that hold stored values (computed columns left
// out), in their order; empty when the table does not exist.
QStringList ColunasTabela(Database& db, const QString& tabela);

// The column of a table's one-column primary key; empty when it has none.
QString ChavePrimaria(Database& db, const QString& tabela);

// A table or column name as a quoted SQL identifier.
QString Identificador(const QString& nome);
// The names quoted and joined by commas.
QString ListaIdentificadores(const QStringList& nomes);

// Reads the given columns of a table in the order of its key, a page of up
// to `lote` rows at a time, and hands each page on: the whole table is read
// once without holding it all in memory.
void PercorrePorChave(Database& db, const QString& tabela, const QStringList& colunas, const QString& chave, int lote,
                      const std::function<void(const QList<Row>&)>& trata);
