#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "core/dados/db/database.h"

// Several stations working on one herd at once through the server: each one
// saves batches, transfers head both ways between invernadas and between
// categories, and deletes lines, through the program's own writes. Shared by
// the many-station tests and the stations benchmark.

// A farm for the stations: a few invernadas in two retiros, each starting
// with head of two categories of one sex.
struct FazendaEstacoes {
  int retiro[2] = {0, 0};
  int categoria[2] = {0, 0};
  int pasto = 0, raca = 0, status = 0;
  QList<int> invernadas;
  int retiroDe(int invernada) const { return retiro[invernadas.indexOf(invernada) % 2]; }

  // Writes the reference rows and, in each invernada, cabecas head of each category.
  static FazendaEstacoes Cria(Database& db, int invernadas, int cabecas);
};

enum class Operacao { Lote, TransfereInvernada, TransfereCategoria, Exclusao };
inline constexpr int kOperacoes = 4;

// How often each operation is drawn (weights in Operacao's order).
using MisturaOperacoes = std::array<int, kOperacoes>;

// How a drawn transfer is written: as a transfer (the group as the picker
// lists it, then GravaTransferencia), or as a batch of the same two lines,
// the exit from the origin group and the entry into the destination
// (GravaLote): the same work without the transfer.
enum class ModoTransferencia { Transferencia, LoteDasLinhas };

// One operation as a station ran it.
struct OperacaoFeita {
  Operacao op = Operacao::Lote;
  double ms = 0;
  bool gravou = false;  // it wrote: not refused, not held out, no error, not empty
};

struct ResultadoEstacao {
  std::array<int, kOperacoes> feitas{};     // written (a deletion: lines deleted)
  std::array<int, kOperacoes> recusadas{};  // refused by a balance rule: nothing written
  int conflitos = 0;     // the invernada was still held after the retries: nothing written
  QStringList erros;     // anything else
  QList<OperacaoFeita> operacoes;  // every operation in the order run, refusals and conflicts included
};

// Runs the operations on a connection of its own to the database (named
// banco, as TestDb::nomeBanco gives it); the draws follow the seed and are
// the same in both transfer modes.
ResultadoEstacao TrabalhaEstacao(const QString& banco, const QString& usuario, const QString& senha,
                                 const FazendaEstacoes& fazenda, const MisturaOperacoes& mistura, int operacoes,
                                 unsigned semente, ModoTransferencia modo = ModoTransferencia::Transferencia);

// Runs the stations at once, each on its own thread, starting together.
QList<ResultadoEstacao> TrabalhamJuntas(int estacoes, const QString& banco, const QString& usuario,
                                        const QString& senha, const FazendaEstacoes& fazenda,
                                        const MisturaOperacoes& mistura, int operacoes,
                                        ModoTransferencia modo = ModoTransferencia::Transferencia);
