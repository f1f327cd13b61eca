#pragma once
// Pieces every benchmark shares: timing, and the scratch database it fills.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/db/criabanco.h"
#include "core/db/database.h"

// Median of several runs, in milliseconds, after one run that warms the cache.
inline double mede(const std::function<void()>& f, int vezes = 5) {
  f();
  QList<double> t;
  for (int i = 0; i < vezes; ++i) {
    QElapsedTimer c;
    c.start();
    f();
    t << c.nsecsElapsed() / 1e6;
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// Points db at the benchmark's database file. A file that already holds what
// the run needs (pronto) is reused; otherwise it is made anew from the schema
// and filled (preenche).
inline void PreparaBanco(Database& db, const QString& arquivo, const QString& schema,
                         const std::function<bool()>& pronto, const std::function<void()>& preenche) {
  const QString usuario = QStringLiteral("SYSDBA"), senha = QStringLiteral("masterkey");
  if (QFileInfo::exists(arquivo)) {
    db.configura(arquivo, usuario, senha);
    const bool reusa = pronto();
    if (reusa) return;
    db.fecha();
    QFile::remove(arquivo);
  }
  QElapsedTimer c;
  c.start();
  CriaBancoEmpresa(arquivo, usuario, senha, schema);
  db.configura(arquivo, usuario, senha);
  preenche();
  std::printf("filled in %.1f s\n", c.elapsed() / 1000.0);
}
