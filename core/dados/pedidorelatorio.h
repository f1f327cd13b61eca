#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/dados/db/database.h"

// One script variable of a report ("Integer", "String", "Date", "Currency"...).
struct VariavelRelatorio {
  QString nome, tipo;
  QVariant valor;
};

// Of a template's own dataset, only the rows whose field holds one of the
// keys, in the order of the keys (the rows of one key keep their order): a
// report that prints what a list shows, as the list shows it.
struct SelecaoRelatorio {
  QString alias, campo;
  QList<QVariant> chaves;
};

// A report as it is asked for: the template's name, the rows it prints under
// its dataset alias (none when the template reads its own data) and its
// script variables. The data layer builds it; the report service shows it.
struct PedidoRelatorio {
  PedidoRelatorio() = default;
  explicit PedidoRelatorio(QString modelo_, QString alias_ = QString(), QList<Row> linhas_ = {})
      : modelo(std::move(modelo_)), alias(std::move(alias_)), linhas(std::move(linhas_)) {}

  QString modelo;
  QString alias;
  QList<Row> linhas;
  QList<VariavelRelatorio> variaveis;
  std::optional<SelecaoRelatorio> selecao;

  PedidoRelatorio& variavel(const QString& nome, const QString& tipo, const QVariant& valor) {
    variaveis.append({nome, tipo, valor});
    return *this;
  }
};
