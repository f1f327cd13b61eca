#pragma once
// Pieces every benchmark shares: timing, and the scratch database it fills.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

#include "core/dados/criabanco.h"
#include "core/dados/db/database.h"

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

// The median of some timings (of an even count, the mean of the middle two).
inline double Mediana(QList<double> v) {
  if (v.isEmpty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A figure timed against its reference in alternating rounds: the medians of
// both, in milliseconds, and the median, least and greatest of the rounds'
// ratios (figure / reference).
// The ratio of the processor time they took (the embedded engine runs in the
// process) is given too: a busy machine moves it less than the wall clock.
struct Razao {
  double figuraMs = 0, referenciaMs = 0;
  double mediana = 0, minima = 0, maxima = 0;
  double medianaCpu = 0;
};

// Runs each once to warm the cache, then the given rounds of both, the order
// flipping every round, so that a busy machine slows both alike and neither
// always runs on the pages the other has just read.
inline Razao Alternadas(const std::function<void()>& referencia, const std::function<void()>& figura, int rodadas) {
  auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  };
  QList<double> cpuRef, cpuFig;
  auto cronometra = [&](const std::function<void()>& f, QList<double>& cpu) {
    const double cpu0 = cpuMs();
    QElapsedTimer c;
    c.start();
    f();
    const double ms = c.nsecsElapsed() / 1e6;
    cpu << cpuMs() - cpu0;
    return ms;
  };
  referencia();
  figura();
  QList<double> ref, fig, razoes, razoesCpu;
  for (int i = 0; i < rodadas; ++i) {
    if (i % 2) {
      fig << cronometra(figura, cpuFig);
      ref << cronometra(referencia, cpuRef);
    } else {
      ref << cronometra(referencia, cpuRef);
      fig << cronometra(figura, cpuFig);
    }
    razoes << fig.last() / ref.last();
    razoesCpu << cpuFig.last() / cpuRef.last();
  }
  Razao r;
  r.figuraMs = Mediana(fig);
  r.referenciaMs = Mediana(ref);
  r.mediana = Mediana(razoes);
  r.minima = *std::min_element(razoes.begin(), razoes.end());
  r.maxima = *std::max_element(razoes.begin(), razoes.end());
  r.medianaCpu = Mediana(razoesCpu);
  return r;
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
