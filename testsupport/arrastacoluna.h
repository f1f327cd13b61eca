#pragma once
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

// A column width set as the user sets it: the button held down on the grid's
// titles while the section changes size (dragging its divider).
inline void ArrastaColuna(QHeaderView* h, int logica, int largura) {
  const QPointF ponto(1, 1);
  QMouseEvent aperta(QEvent::MouseButtonPress, ponto, ponto, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(h->viewport(), &aperta);
  h->resizeSection(logica, largura);
  QMouseEvent solta(QEvent::MouseButtonRelease, ponto, ponto, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(h->viewport(), &solta);
}
