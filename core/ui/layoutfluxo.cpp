#include "core/ui/layoutfluxo.h"

#include <QWidget>

LayoutFluxo::LayoutFluxo(QWidget* pai, int espaco) : QLayout(pai), espaco_(espaco) {}

LayoutFluxo::~LayoutFluxo() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void LayoutFluxo::addItem(QLayoutItem* item) { itens_.append(item); }
int LayoutFluxo::count() const { return int(itens_.size()); }
QLayoutItem* LayoutFluxo::itemAt(int i) const { return i >= 0 && i < itens_.size() ? itens_.at(i) : nullptr; }
QLayoutItem* LayoutFluxo::takeAt(int i) { return i >= 0 && i < itens_.size() ? itens_.takeAt(i) : nullptr; }
Qt::Orientations LayoutFluxo::expandingDirections() const { return {}; }
bool LayoutFluxo::hasHeightForWidth() const { return true; }
int LayoutFluxo::heightForWidth(int largura) const { return dispoe(QRect(0, 0, largura, 0), true); }
QSize LayoutFluxo::sizeHint() const { return minimumSize(); }

QSize LayoutFluxo::minimumSize() const {
  QSize s;
  for (const QLayoutItem* item : itens_)
    if (!item->isEmpty()) s = s.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void LayoutFluxo::setGeometry(const QRect& r) {
  QLayout::setGeometry(r);
  dispoe(r, false);
}

int LayoutFluxo::dispoe(const QRect& r, bool testa) const {
  const QMargins m = contentsMargins();
  const QRect area = r.marginsRemoved(m);
  int x = area.x(), y = area.y(), alturaLinha = 0;
  for (QLayoutItem* item : itens_) {
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX)).expandedTo(item->minimumSize());
    if (x > area.x() && x + s.width() > area.right() + 1) {
      x = area.x();
      y += alturaLinha + espaco_;
      alturaLinha = 0;
    }
    if (!testa) item->setGeometry(QRect(QPoint(x, y), s));
    x += s.width() + espaco_;
    alturaLinha = qMax(alturaLinha, s.height());
  }
  return y + alturaLinha - r.y() + m.bottom();
}
