#include "core/dados/utils/md5hex.h"

#include <QCryptographicHash>
#include <QList>
#include <QStringView>

QString MD5Hex(const QString& texto) {
  QByteArray bytes;
  bytes.reserve(texto.size());
  // One byte per character: a character outside the Basic Multilingual Plane
  // (two UTF-16 units) is one "?" too.
  for (const uint c : QStringView(texto).toUcs4()) bytes.append(c < 128 ? char(c) : '?');
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}
