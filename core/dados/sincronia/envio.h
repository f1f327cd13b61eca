#pragma once
#include <QString>

#include "core/dados/db/database.h"

// Sends one registry table from the working database to the company
// database, by key, keys written as they are. A row never compared before
// goes when the company lacks it or has it otherwise. After that a row goes
// only when it changed here while the company's copy stayed as it was when
// the two were last compared: a change made at the company database is never
// overwritten, one it removed stays removed, and rows that did not change
// are not written. What each side's digest was at the last comparison is
// kept in the working database's INTEGRIDADE_ENVIO. A working database
// without that table (one the site made) keeps no comparison: every row
// that the company lacks or has otherwise goes, a change made there
// included. Rows go in short transactions, in key order. Returns the number
// of rows written to the company database. Throws DbError.
int EnviaTabela(Database& trabalho, Database& empresa, const QString& tabela, const QString& chave);

// The working database keeps the comparisons of the rows it sends (INTEGRIDADE_ENVIO).
bool TemRegistroDeEnvio(Database& trabalho);
