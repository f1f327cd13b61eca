#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/dados/db/database.h"
#include "core/dados/sessao.h"

// The herd is kept as movement lines (BOI_LANCAMENTO); every balance is the sum
// of the entry lines minus the sum of the exit lines that match some attributes.

struct CodigoMovimento {
  const char* codigo;          // two letters stored in TIPOMOVIMENTO
  const char* nomeLancamento;  // name in the movement entry's list
  const char* nomeConsulta;    // name in the movement query's list
  const char* nomeResultado;   // STRTIPO in query results
  bool entrada;                // entry set, else exit set
};

// The eleven codes in the order of every list of movement types.
extern const std::array<CodigoMovimento, 11> kCodigosMovimento;

// The entry and the exit set as SQL lists, "('IN','NA','CO','TE','DE')" and
// "('MO','VE','TS','MA','AJ','NM')", made from the table: every statement
// that sums by set writes them so.
QString SqlEntradas();
QString SqlSaidas();
// SQL of how a line of the given alias changes a balance (EfeitoNoSaldo):
// its QUANTIDADE for an entry, minus it for an exit, 0 for neither set.
QString SqlEfeitoNoSaldo(const QString& alias);

// Code of list position 0 to 10; an empty text for any other position (-1: nothing chosen).
QString BuscaTipo(int Tipo);
bool EhEntrada(const QString& codigo);
bool EhSaida(const QString& codigo);
// How a line changes its invernada's balance: its quantity for an entry, the
// quantity taken away for an exit, nothing for a code of neither set.
qint64 EfeitoNoSaldo(const QString& codigo, qint64 quantidade);
QStringList NomesTipoLancamento();
QStringList NomesTipoConsulta();
// SQL CASE turning the code column into its result name (STRTIPO).
QString SqlStrTipo(const QString& coluna);

struct TSaldoBoi {
  int Entradas = 0;
  int Saidas = 0;
  int Total = 0;
};

// Entries, exits and balance over all dates of the lines matching the given
// ids; an id <= 0 is no filter. Values are bound as parameters. A database
// error is raised (DbError) so that a caller never shows a failure as an empty herd.
TSaldoBoi CalculaSaldo(int retiro, int invernada, int categoria, int raca, int pasto, int status,
                       Database& db = SessaoAtual().db());

// One group of an invernada: what a transfer moves and a line lowers.
struct GrupoBoi {
  int IDRetiro = 0, IDInvernada = 0, IDCategoria = 0, IDRaca = 0, IDStatus = 0;
};

// Inserts one movement line of a group in its pasture (HORA is the server's
// time) and returns its key. The note must already be Latin-1 (SoLatin1).
int InsereMovimento(Database& db, const QString& tipo, const GrupoBoi& g, int idPasto, int quantidade,
                    const QDate& data, int usuario, const QString& observacao);

// Balance of one invernada as a whole (every category, breed and status).
qint64 SaldoInvernada(Database& db, int idInvernada);
// The balances of one group and of its invernada as a whole, summed in one
// pass over the invernada's lines (an id <= 0 of the group is no filter).
struct SaldosGrupo {
  qint64 grupo = 0;
  qint64 invernada = 0;
};
SaldosGrupo SaldoGrupoEInvernada(Database& db, const GrupoBoi& g);

// Locks every invernada a write touches, in ascending id order, each once,
// and gives each one's pasture as stored now (read under the lock); an
// invernada that has no row is left out. A movement line's foreign key makes
// its insert or delete wait for a station that holds its invernada, so every
// writer locks all the invernadas it touches, in one order, before it writes
// anything: two writers can then never wait for each other in a cycle.
QHash<int, int> TravaInvernadas(Database& db, QList<int> invernadas);

// Runs a write that locks invernadas (TravaInvernadas) in one transaction,
// retrying conflicts with another station for half a lock wait at most; when
// an invernada is still held after that the DbError says so in Portuguese
// (conflito() stays true). Nothing is written on any error.
void ComInvernadasTravadas(Database& db, const std::function<void()>& trabalho);
