// Stations benchmark: eight stations (threads, each with its own connection)
// work at once through the Firebird server on one farm of a few invernadas,
// with a realistic mix of herd writes: batches of entries and exits,
// transfers both ways between invernadas and between categories, and
// deletions. Each round runs the same mix twice, each time on a fresh
// database and with the same draws: once with transfers, once with every
// transfer written as a batch of its two lines instead. Only operations that
// wrote count as throughput; refusals, lock conflicts and draws with nothing
// to move are shown apart. It prints each run's slowest operation and its
// kind, and the ratio of the two throughputs against its goal; it exits
// with 1 when the ratio misses it.
//
//   bench_estacoes [operations per station=300] [stations=8] [invernadas=4] [rounds=3]
//
// The server is the tests' one: 127.0.0.1 at TRELIX_FB_PORTA (3050 when not
// set), SYSDBA password in TRELIX_FB_PASSWORD.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "comum.h"
#include "testsupport/estacoesrebanho.h"
#include "testsupport/testdb.h"

namespace {

// The mix: batches, invernada transfers, category transfers, deletions.
const MisturaOperacoes kMistura = {5, 2, 1, 2};
// The goal: with transfers, the stations do at least 1/1.5 of the work per
// second that they do when the same lines go in as batches.
const double kMetaRazao = 1.5;

const char* nomeOperacao(Operacao op, ModoTransferencia modo) {
  const bool lote = modo == ModoTransferencia::LoteDasLinhas;
  switch (op) {
    case Operacao::Lote: return "batch";
    case Operacao::TransfereInvernada: return lote ? "batch of an invernada transfer's lines" : "invernada transfer";
    case Operacao::TransfereCategoria: return lote ? "batch of a category transfer's lines" : "category transfer";
    case Operacao::Exclusao: return "deletion";
  }
  return "";
}

struct Medida {
  int gravaram = 0, tentadas = 0, conflitos = 0, recusadas = 0, erros = 0, alemDaEspera = 0;
  double segundos = 0;
  OperacaoFeita maisLenta;
  std::array<QList<double>, kOperacoes> msGravadas;  // per kind, the operations that wrote
  double porSegundo() const { return gravaram / segundos; }
};

Medida roda(ModoTransferencia modo, int estacoes, int operacoes, int invernadas) {
  TestDb tdb(TestDb::Modo::Servidor);
  FazendaEstacoes fazenda;
  {
    auto db = tdb.conecta(QStringLiteral("preparo"));
    fazenda = FazendaEstacoes::Cria(*db, invernadas, 200);
  }
  QElapsedTimer relogio;
  relogio.start();
  const QList<ResultadoEstacao> r =
      TrabalhamJuntas(estacoes, tdb.nomeBanco(), tdb.usuario(), tdb.senha(), fazenda, kMistura, operacoes, modo);
  Medida m;
  m.segundos = relogio.nsecsElapsed() / 1e9;
  for (const ResultadoEstacao& e : r) {
    m.conflitos += e.conflitos;
    m.erros += int(e.erros.size());
    for (const int n : e.recusadas) m.recusadas += n;
    for (const QString& erro : e.erros.mid(0, 3)) std::printf("  error: %s\n", qPrintable(erro));
    for (const OperacaoFeita& o : e.operacoes) {
      ++m.tentadas;
      if (o.ms > m.maisLenta.ms) m.maisLenta = o;
      // The lock wait of a write (fb::kEsperaTravaSegundos).
      if (o.ms > 4000) ++m.alemDaEspera;
      if (!o.gravou) continue;
      ++m.gravaram;
      m.msGravadas[int(o.op)] << o.ms;
    }
  }
  return m;
}

void mostra(ModoTransferencia modo, const Medida& m) {
  std::printf("  %-26s %5d of %5d ops wrote in %6.2f s: %7.1f ops/s; slowest %7.1f ms (%s, %s); "
              "refused %d, held out %d, over the lock wait %d, errors %d\n",
              modo == ModoTransferencia::Transferencia ? "with transfers" : "transfers as batches", m.gravaram,
              m.tentadas, m.segundos, m.porSegundo(), m.maisLenta.ms, nomeOperacao(m.maisLenta.op, modo),
              m.maisLenta.gravou ? "wrote" : "wrote nothing", m.recusadas, m.conflitos, m.alemDaEspera, m.erros);
  std::printf("  %-26s median ms of the operations that wrote:", "");
  for (int k = 0; k < kOperacoes; ++k)
    std::printf(" %s %.1f;", nomeOperacao(Operacao(k), modo), Mediana(m.msGravadas[k]));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  const int operacoes = a.size() > 1 ? a[1].toInt() : 300;
  const int estacoes = a.size() > 2 ? a[2].toInt() : 8;
  const int invernadas = a.size() > 3 ? a[3].toInt() : 4;
  const int rodadas = a.size() > 4 ? a[4].toInt() : 3;
  if (operacoes < 1 || estacoes < 1 || invernadas < 2 || rodadas < 1) {
    std::fprintf(stderr, "usage: bench_estacoes [operations=300] [stations=8] [invernadas=4, at least 2] [rounds=3]\n");
    return 2;
  }
  if (!TestDb::servidorDisponivel()) {
    std::printf("Firebird server not available: set TRELIX_FB_PASSWORD (and TRELIX_FB_PORTA)\n");
    return 1;
  }
  std::printf("%d stations, %d operations each, %d invernadas, %d rounds; mix %d:%d:%d:%d "
              "(batches, invernada transfers, category transfers, deletions)\n",
              estacoes, operacoes, invernadas, rodadas, kMistura[0], kMistura[1], kMistura[2], kMistura[3]);
  QList<double> razoes;
  for (int i = 0; i < rodadas; ++i) {
    std::printf("round %d\n", i + 1);
    // The order flips every round, so that neither run always goes first.
    const ModoTransferencia primeiro = i % 2 ? ModoTransferencia::LoteDasLinhas : ModoTransferencia::Transferencia;
    const ModoTransferencia segundo = i % 2 ? ModoTransferencia::Transferencia : ModoTransferencia::LoteDasLinhas;
    const Medida m1 = roda(primeiro, estacoes, operacoes, invernadas);
    mostra(primeiro, m1);
    const Medida m2 = roda(segundo, estacoes, operacoes, invernadas);
    mostra(segundo, m2);
    const Medida& com = i % 2 ? m2 : m1;
    const Medida& sem = i % 2 ? m1 : m2;
    razoes << sem.porSegundo() / com.porSegundo();
    std::printf("  throughput as batches / with transfers: %.2f\n", razoes.last());
  }
  std::printf("throughput as batches / with transfers: median %.2f (%.2f-%.2f over %d rounds), goal <= %.1f: %s\n",
              Mediana(razoes), *std::min_element(razoes.begin(), razoes.end()),
              *std::max_element(razoes.begin(), razoes.end()), rodadas, kMetaRazao,
              Mediana(razoes) <= kMetaRazao ? "met" : "MISSED");
  return Mediana(razoes) <= kMetaRazao ? 0 : 1;
}
