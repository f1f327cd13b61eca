#pragma once
#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <functional>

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
