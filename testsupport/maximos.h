#pragma once
#include <QString>

// Values at the longest the schema allows, for tests that show texts whole.

// The declared width of a text column in db/schema.sql (-1 when not found).
int LarguraColuna(const QString& tabela, const QString& coluna);
// The declared type of a column in the schema ("VARCHAR", "NUMERIC", "DATE"...).
QString TipoColuna(const QString& tabela, const QString& coluna);
// A text of exactly n characters in the words of a farm office, beginning
// with its own mark so that no two values share a beginning.
QString Maximo(const QString& marca, int n);
// The longest text a column holds, beginning with marca.
QString MaximoDa(const QString& tabela, const QString& coluna, const QString& marca);
