#pragma once
// What a window shows, read from its pixels as drawn.
#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdlib>

// The pixels of a widget as its window draws it (with the window's background behind it).
inline QImage Pixels(QWidget* w, QRect area = QRect()) {
  if (area.isNull()) area = w->rect();
  QWidget* janela = w->window();
  return janela->grab(QRect(w->mapTo(janela, area.topLeft()), area.size())).toImage();
}

// The share of the pixels (0 to 1) that two pictures of one widget draw in
// clearly different colours (more than limiar apart, red, green and blue
// summed; 40 is what an eye tells apart at a glance).
inline double FracaoDiferente(const QImage& a, const QImage& b, int limiar = 40) {
  if (a.size() != b.size() || a.isNull()) return 1;
  long diferentes = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > limiar) ++diferentes;
    }
  return double(diferentes) / (double(a.width()) * a.height());
}
