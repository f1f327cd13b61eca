#pragma once
#include <QString>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "testsupport/testdb.h"

// Several stations at once on the test's database: each runs the work on a
// connection of its own (station 0, 1...), all starting together.
inline void VariasEstacoes(const TestDb& tdb, int estacoes,
                           const std::function<void(Database& db, int estacao)>& trabalho) {
  std::atomic<int> prontos{0};
  auto posto = [&](int n) {
    Database db(QStringLiteral("posto%1").arg(n));
    db.configura(tdb.nomeBanco(), tdb.usuario(), tdb.senha());
    db.abre();
    ++prontos;
    while (prontos < estacoes) std::this_thread::yield();
    trabalho(db, n);
  };
  std::vector<std::thread> postos;
  for (int n = 0; n < estacoes; ++n) postos.emplace_back(posto, n);
  for (std::thread& t : postos) t.join();
}

// Two stations at once (station 0 and 1).
inline void DuasEstacoes(const TestDb& tdb, const std::function<void(Database& db, int estacao)>& trabalho) {
  VariasEstacoes(tdb, 2, trabalho);
}
