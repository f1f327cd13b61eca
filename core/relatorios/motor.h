#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include "core/dados/db/database.h"
#include "core/relatorios/modelo.h"
#include "core/relatorios/paginas.h"

// Lays a loaded template out on pages: the report title, the page header and
// footer of every page, each master data band once per row of its dataset with
// its groups (header, footer, totals), the footer and the report summary.
// Runs twice when the template shows the total number of pages.
namespace rel {

// A dataset under its alias. Columns in numericas hold numbers that arrive as
// text (exact decimals); their values are read as numbers.
struct Conjunto {
  QString alias;
  QList<Row> linhas;
  QSet<QString> numericas;
};

// The most pages, and the most things drawn on them (texts, lines, pictures),
// that one report may produce: what it keeps in memory, and the time a page
// takes to draw, stay bounded.
constexpr int kPaginasMaximas = 10000;
constexpr qsizetype kObjetosMaximos = 3000000;
constexpr qsizetype kObjetosPorPagina = 50000;

using Variaveis = QList<std::pair<QString, QVariant>>;
// Position of the variable of that name (case ignored); -1 when there is none.
qsizetype IndiceVariavel(const Variaveis& variaveis, const QString& nome);

// Throws ErroRelatorio naming the template and the place.
RelatorioPronto PreparaRelatorio(const Modelo& modelo, const QList<Conjunto>& dados, const Variaveis& variaveis);

}  // namespace rel
