#include "registries/pattern/visualcadastro.h"

bool TextoLatin1(const QString& texto) {
  for (const QChar c : texto)
    if (c.unicode() > 0xFF) return false;
  return true;
}
