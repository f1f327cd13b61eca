#include "core/ui/gradelista.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "core/look/ajustaformulario.h"

void PreparaGradeLista(QTableView* grade) {
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->setWordWrap(false);
  QHeaderView* h = grade->horizontalHeader();
  h->setSectionsClickable(true);
  h->setSectionsMovable(true);
  h->setSectionResizeMode(QHeaderView::Interactive);
}

void AjustaLargurasAoConteudo(QTableView* grade, const QList<ColunaLista>& colunas) {
  if (QFileInfo::exists(ArquivoLayoutGrade(grade->window(), grade))) return;
  QHeaderView* h = grade->horizontalHeader();
  const int n = qMin(int(colunas.size()), h->count());
  QList<int> larguras(n, 0);
  int total = 0;
  for (int i = 0; i < n; ++i) {
    if (grade->isColumnHidden(i)) continue;
    const ColunaLista& c = colunas.at(i);
    if (c.largura > 0) {
      larguras[i] = c.largura;
    } else {
      grade->resizeColumnToContents(i);  // the wider of the title and the values shown
      larguras[i] = grade->columnWidth(i) + 8;
    }
    total += larguras[i];
  }
  int disponivel = grade->viewport()->width() - grade->verticalScrollBar()->sizeHint().width();
  if (grade->verticalHeader()->isVisible()) disponivel -= grade->verticalHeader()->width();
  // Too wide together: the widest text columns give way, never below their title.
  while (total > disponivel) {
    int maior = -1;
    for (int i = 0; i < n; ++i)
      if (colunas.at(i).tipo == ColunaLista::Tipo::Texto && colunas.at(i).largura == 0 && !grade->isColumnHidden(i) &&
          larguras[i] > h->sectionSizeHint(i) + 8 && (maior < 0 || larguras[i] > larguras[maior]))
        maior = i;
    if (maior < 0) break;
    const int minimo = h->sectionSizeHint(maior) + 8;
    const int corte = qMin(total - disponivel, larguras[maior] - minimo);
    larguras[maior] -= corte;
    total -= corte;
  }
  for (int i = 0; i < n; ++i)
    if (!grade->isColumnHidden(i)) grade->setColumnWidth(i, larguras[i]);
}
