#pragma once
#include <QList>

#include "core/ui/modelolinhas.h"

class QTableView;

// A read-only grid over a list: whole-row single selection, no editing,
// clickable titles whose columns the user may drag to another place (the
// order is kept in the grid's saved layout).
void PreparaGradeLista(QTableView* grade);

// Opens the columns at widths that show their contents within the grid's
// width: each column without a width of its own is fitted to its title and
// values, and when they do not fit together the widest text columns give way.
// A grid whose layout was saved keeps it (the look loads it when the window shows).
void AjustaLargurasAoConteudo(QTableView* grade, const QList<ColunaLista>& colunas);
