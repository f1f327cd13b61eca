// Stations benchmark: eight stations (threads, each with its own connection)
// work at once through the Firebird server on one farm of a few invernadas,
// with a realistic mix of herd writes: batches of entries and exits,
// deletions, and, in the first run, transfers both ways between invernadas
// and between categories. Each run starts from a fresh database. It prints
// the operations per second, the slowest operation and how many operations
// gave up on a held invernada, for the mix with transfers and without.
//
//   bench_estacoes [operations per station=300] [stations=8] [invernadas=4]
//
// The server is the tests' one: 127.0.0.1 at TRELIX_FB_PORTA (3050 when not
// set), SYSDBA password in TRELIX_FB_PASSWORD.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "testsupport/estacoesrebanho.h"
#include "testsupport/testdb.h"

namespace {

struct Medida {
  int operacoes = 0, conflitos = 0, recusadas = 0, erros = 0, alemDaEspera = 0;
  double segundos = 0, maisLentaMs = 0, p99Ms = 0, medianaMs = 0;
  double porSegundo() const { return operacoes / segundos; }
};

Medida roda(const MisturaOperacoes& mistura, int estacoes, int operacoes, int invernadas) {
  TestDb tdb(TestDb::Modo::Servidor);
  FazendaEstacoes fazenda;
  {
    auto db = tdb.conecta(QStringLiteral("preparo"));
    fazenda = FazendaEstacoes::Cria(*db, invernadas, 200);
  }
  QElapsedTimer relogio;
  relogio.start();
  const QList<ResultadoEstacao> r =
      TrabalhamJuntas(estacoes, tdb.nomeBanco(), tdb.usuario(), tdb.senha(), fazenda, mistura, operacoes);
  Medida m;
  m.segundos = relogio.nsecsElapsed() / 1e9;
  QList<double> duracoes;
  for (const ResultadoEstacao& e : r) {
    duracoes << e.duracoesMs;
    m.conflitos += e.conflitos;
    m.erros += int(e.erros.size());
    for (const int n : e.recusadas) m.recusadas += n;
    for (const QString& erro : e.erros.mid(0, 3)) std::printf("  error: %s\n", qPrintable(erro));
  }
  std::sort(duracoes.begin(), duracoes.end());
  m.operacoes = int(duracoes.size());
  m.maisLentaMs = duracoes.last();
  m.p99Ms = duracoes[qsizetype(duracoes.size() * 0.99)];
  m.medianaMs = duracoes[duracoes.size() / 2];
  // The lock wait of a write (fb::kEsperaTravaSegundos).
  m.alemDaEspera = int(std::count_if(duracoes.begin(), duracoes.end(), [](double ms) { return ms > 4000; }));
  return m;
}

void mostra(const char* nome, const Medida& m) {
  std::printf("%-17s %5d ops in %7.2f s: %7.1f ops/s; slowest %7.1f ms, p99 %6.1f ms, median %5.1f ms; "
              "over the lock wait %d; gave up on a held invernada %d; refused by a balance %d; errors %d\n",
              nome, m.operacoes, m.segundos, m.porSegundo(), m.maisLentaMs, m.p99Ms, m.medianaMs, m.alemDaEspera,
              m.conflitos, m.recusadas, m.erros);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  const int operacoes = a.size() > 1 ? a[1].toInt() : 300;
  const int estacoes = a.size() > 2 ? a[2].toInt() : 8;
  const int invernadas = a.size() > 3 ? a[3].toInt() : 4;
  if (!TestDb::servidorDisponivel()) {
    std::printf("Firebird server not available: set TRELIX_FB_PASSWORD (and TRELIX_FB_PORTA)\n");
    return 1;
  }
  std::printf("%d stations, %d operations each, %d invernadas\n", estacoes, operacoes, invernadas);
  // Weights: batches, invernada transfers, category transfers, deletions.
  const Medida com = roda({5, 2, 1, 2}, estacoes, operacoes, invernadas);
  mostra("with transfers", com);
  const Medida sem = roda({8, 0, 0, 2}, estacoes, operacoes, invernadas);
  mostra("without transfers", sem);
  std::printf("throughput without / with transfers: %.2f\n", sem.porSegundo() / com.porSegundo());
  return 0;
}
