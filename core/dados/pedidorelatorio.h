#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "core/db/database.h"

// One script variable of a report ("Integer", "String", "Date", "Currency"...).
struct VariavelRelatorio {
  QString nome, tipo;
  QVariant valor;
};

// A report as it is asked for: the template's name, the rows it prints under
// its dataset alias (none when the template reads its own data) and its
// script variables. The data layer builds it; the report service shows it.
struct PedidoRelatorio {
  QString modelo;
  QString alias;
  QList<Row> linhas;
  QList<VariavelRelatorio> variaveis;

  PedidoRelatorio& variavel(const QString& nome, const QString& tipo, const QVariant& valor) {
    variaveis.append({nome, tipo, valor});
    return *this;
  }
};
