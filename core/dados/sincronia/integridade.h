#pragma once
#include <QString>

#include "core/dados/db/database.h"

// Records in INTEGRIDADE that an item was copied into this database: code
// "NF" a document, "NFP" a document's product line, "NFO" its payment line,
// "EDE" a document issued by a fiscal printer; id the item's key here. An
// item already recorded keeps its one row. Runs in the caller's transaction
// when one is open. Throws DbError.
void GravaIntegridade(Database& db, const QString& codigo, qint64 id);

// Stores row digests (MD5Registro) in the MD5 column of a table: with a
// positive value, of the rows whose key column holds it; otherwise of every
// row whose digest is missing. A row whose stored digest is already right is
// not written. True when at least one row was treated. Throws DbError when a
// row cannot be read or its digest cannot be stored.
bool GravaMD5Tabela(Database& db, const QString& tabela, const QString& chave, qint64 valor);
