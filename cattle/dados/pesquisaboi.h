#pragma once
#include <QDate>
#include <QList>
#include <optional>
#include <stdexcept>

#include "cattle/dados/comandosql.h"
#include "core/dados/pedidorelatorio.h"

// The movement query's filters: -1 (or any negative key) means nothing chosen;
// an empty tipo means every type.
struct FiltroConsultaBoi {
  QDate dataI, dataF;  // both included
  int retiro = -1, invernada = -1, categoria = -1, status = -1, raca = -1;
  QString tipo;
};

// The list statement: lines of the date range joined to the names of their
// retiro, category, status, invernada, pasture and breed, with STRTIPO.
ComandoSql SqlPesquisaBoi(const FiltroConsultaBoi& f);
QList<Row> PesquisaBoi(Database& db, const FiltroConsultaBoi& f);

// One line read again for the detail report (TIPOMOVIMENTO as the code).
QList<Row> DetalheBoi(Database& db, int id);
// The detail report "detalhe_boilistagem" of that line.
PedidoRelatorio PedidoDetalheBoi(Database& db, int id);
// The list "boilistagem" of the lines as shown, with the period and the filters in words.
PedidoRelatorio PedidoListagemBoi(const QList<Row>& linhas, const QDate& dataI, const QDate& dataF, const QString& filtros);

struct ResultadoExclusao {
  int linhas = 0;               // movement lines deleted (0: the line no longer exists)
  bool transferencia = false;   // the line belonged to a transfer: its link and pair went too
};

// A deletion refused because an invernada's balance would go below zero.
// Nothing was deleted.
class ExclusaoRecusada : public std::runtime_error {
 public:
  explicit ExclusaoRecusada(const QString& texto) : std::runtime_error(texto.toStdString()) {}
  QString texto() const { return QString::fromUtf8(what()); }
};

// Deletes a movement line in one transaction; a line of a transfer takes its
// link row and the other line of the pair with it. The invernadas of the
// deleted lines are locked like a save (all of them, ascending), so that a
// save running at the same time tests its exits against the balance left by
// the deletion. Deleting lines that raised a balance (an entry, the entry
// half of a transfer) is refused (ExclusaoRecusada) when it would leave the
// invernada's total below zero.
ResultadoExclusao ExcluiLancamento(Database& db, int id);
