#pragma once
#include <QString>

// Typed text and what the database can hold: every company database keeps
// its texts in Latin-1 (ISO8859_1).

// True when every character of the text can be stored in Latin-1.
bool TextoLatin1(const QString& texto);

// The refusal of a typed text that the database cannot hold, naming the
// field: "O campo X contém caracteres que não podem ser gravados!"; empty
// when every character fits. Every entry point (registry fields, search
// edits, notes, filters) refuses such a text with it before anything reaches
// the database.
QString RecusaCaracteres(const QString& campo, const QString& texto);
