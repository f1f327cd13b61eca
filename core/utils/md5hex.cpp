#include "core/utils/md5hex.h"

#include <QCryptographicHash>

QString MD5Hex(const QString& texto) {
  QByteArray bytes;
  bytes.reserve(texto.size());
  for (const QChar c : texto) bytes.append(c.unicode() < 128 ? char(c.unicode()) : '?');
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}
