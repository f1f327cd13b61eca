#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>

// Copies report templates of the source tree into pasta's "relatorios", where
// the program finds them, replacing files of the same name: the ones named, or
// every template when none is. False when one could not be copied.
inline bool InstalaModelosRelatorio(const QString& pasta, const QStringList& nomes = {}) {
  const QDir origem(qEnvironmentVariable("TRELIX_SOURCE_DIR") + QStringLiteral("/relatorios"));
  const QString destino = pasta + QStringLiteral("/relatorios/");
  QDir().mkpath(destino);
  bool ok = true;
  for (const QString& f : nomes.isEmpty() ? origem.entryList({QStringLiteral("*.fr3")}, QDir::Files) : nomes) {
    QFile::remove(destino + f);
    ok = QFile::copy(origem.filePath(f), destino + f) && ok;
  }
  return ok;
}
