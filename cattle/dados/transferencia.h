#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

#include "core/dados/db/database.h"
#include "core/dados/pedidorelatorio.h"

// Transfers of head between groups: an invernada transfer moves head to
// another retiro and invernada keeping category, breed and status; a category
// transfer keeps the place and changes category, status or breed. Each one is
// an exit line "TS", an entry line "TE" and the BOI_TRANSFERENCIAS row that
// links them, written together in one transaction.

// One group of an invernada and the line written for it. (The category
// report filter has a record of the same name of its own, hence the namespace.)
namespace Transferencia {
struct TValoresBoi {
  int ID = 0;  // key of the line written for this group
  int IDRetiro = 0, IDInvernada = 0, IDRaca = 0, IDCategoria = 0, IDStatus = 0;
  int IDPasto = 0;     // pasture written into the line's IDBASTO
  int Quantidade = 0;  // in the origin: the group's balance as listed
  QString Retiro, Invernada, Categoria, Raca, Status;
};
}  // namespace Transferencia

enum class TipoTransferencia { Invernada, Categoria };

// The groups of one invernada with their balances, as the pickers list them
// (a group whose entries equal its exits is listed with balance 0).
QList<Transferencia::TValoresBoi> GruposInvernada(Database& db, int idInvernada);

// The control a refusal points at.
enum class CampoTransferencia { Retiro, Invernada, Categoria, Quantidade, Observacao };

struct RecusaTransferencia {
  CampoTransferencia campo;
  QString texto;
};

// What the user typed in a transfer form. A key of -1 means nothing chosen;
// a status or breed not chosen stays the origin's.
struct DadosTransferencia {
  TipoTransferencia tipo = TipoTransferencia::Invernada;
  int IDRetiro = -1, IDInvernada = -1;               // invernada transfer
  int IDCategoria = -1, IDStatus = -1, IDRaca = -1;  // category transfer (breed: both kinds)
  QString quantidade;                                    // as typed
  QDate data;
  QString observacao;
  int usuario = 0;
};

// Tests what the user typed against the origin group as listed, then the
// note; the first refusal, or nothing when the transfer may go on.
std::optional<RecusaTransferencia> ValidaTransferencia(const DadosTransferencia& d, const Transferencia::TValoresBoi& origem);

// A transfer refused while it was written (the balance changed, the
// destination vanished). Nothing was written.
class TransferenciaRecusada : public std::runtime_error {
 public:
  explicit TransferenciaRecusada(const QString& texto) : std::runtime_error(texto.toStdString()) {}
  QString texto() const { return QString::fromUtf8(what()); }
};

struct TransferenciaGravada {
  Transferencia::TValoresBoi origem;   // ID = the exit line
  Transferencia::TValoresBoi destino;  // ID = the entry line
  int IDTransferencia = 0;
};

// Writes the transfer in one transaction: locks the origin and destination
// invernadas (ascending id order), tests the quantity again against the
// group's balance stored now and, when the head leave the invernada, against
// the origin invernada's total (both summed in one pass over the origin
// invernada's lines), reads the destination's pasture, then inserts
// both lines and the link and commits once. A lock conflict with another
// station is retried a few times.
// Throws TransferenciaRecusada (refusal) or DbError; in both cases nothing is written.
TransferenciaGravada GravaTransferencia(Database& db, const Transferencia::TValoresBoi& origem, DadosTransferencia d);

// Template of the voucher of each kind.
QString ModeloComprovante(TipoTransferencia tipo);
// The voucher: the template reads its own data from VAR_IDORIGEM and VAR_IDDESTINO.
PedidoRelatorio PedidoComprovante(TipoTransferencia tipo, const TransferenciaGravada& t);
