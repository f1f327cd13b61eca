#pragma once
#include <QString>

// A typed text that the database cannot hold is refused where it was typed:
// the field's message ("O campo X contém caracteres que não podem ser
// gravados!") is shown through Mensagem and false returned. True when every
// character fits.
bool TextoAceito(const QString& campo, const QString& texto);
