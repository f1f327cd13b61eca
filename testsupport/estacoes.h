#pragma once
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

#include "testsupport/testdb.h"

// Two stations at once on the test's database: each runs the work on a
// connection of its own (station 0 and 1), both starting together.
inline void DuasEstacoes(const TestDb& tdb, const std::function<void(Database& db, int estacao)>& trabalho) {
  std::atomic<int> prontos{0};
  auto posto = [&](int n) {
    Database db(QStringLiteral("posto%1").arg(n));
    db.configura(tdb.nomeBanco(), tdb.usuario(), tdb.senha());
    db.abre();
    ++prontos;
    while (prontos < 2) std::this_thread::yield();
    trabalho(db, n);
  };
  std::thread a(posto, 0), b(posto, 1);
  a.join();
  b.join();
}
