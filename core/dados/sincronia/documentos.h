#pragma once
#include "core/dados/db/database.h"

// Copies into the working database the fiscal documents of the company
// database that it lacks (a document is the same in both when its number,
// model and series are), each with the lines of its five child tables. A
// document goes whole in one transaction with its INTEGRIDADE rows ("NF",
// "NFP" for product lines, "NFO" for payment lines) and the digests of its
// lines and of the products they name; it gets its new key, and each line
// its own, from the working database. Documents copied before a failure stay;
// the next run copies the rest. Returns the number of documents copied.
// Throws DbError.
int CopiaDocumentos(Database& trabalho, Database& empresa);

// Copies the documents issued by a fiscal printer that the working database
// lacks (the same COO and MD5), each with its INTEGRIDADE row ("EDE").
// Returns how many were copied. Throws DbError.
int CopiaDocumentosEmitidos(Database& trabalho, Database& empresa);
