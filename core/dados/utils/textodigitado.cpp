#include "core/dados/utils/textodigitado.h"

bool TextoLatin1(const QString& texto) {
  for (const QChar c : texto)
    if (c.unicode() > 0xFF) return false;
  return true;
}

QString RecusaCaracteres(const QString& campo, const QString& texto) {
  if (TextoLatin1(texto)) return QString();
  return QStringLiteral("O campo %1 contém caracteres que não podem ser gravados!").arg(campo);
}
