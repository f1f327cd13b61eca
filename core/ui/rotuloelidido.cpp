#include "core/ui/rotuloelidido.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "core/ui/dicasimples.h"

RotuloElidido::RotuloElidido(QWidget* pai, const QString& nome) : QLabel(pai) {
  setObjectName(nome);
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize RotuloElidido::minimumSizeHint() const {
  const QSize s = QLabel::minimumSizeHint();
  return {qMin(s.width(), fontMetrics().horizontalAdvance(QStringLiteral("MMMM…")) + 2 * margin()), s.height()};
}

QSize RotuloElidido::sizeHint() const {
  const QSize s = QLabel::sizeHint();
  return {qMin(s.width(), 400), s.height()};
}

QString RotuloElidido::textoMostrado() const {
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  return fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
}

void RotuloElidido::atualizaDica() { setToolTip(textoMostrado() == text() ? QString() : DicaSimples(text())); }

void RotuloElidido::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOption opcao;
  opcao.initFrom(this);
  drawFrame(&p);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&p, area, int(alignment()), opcao.palette, isEnabled(), textoMostrado(), foregroundRole());
  atualizaDica();
}

void RotuloElidido::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  atualizaDica();
}

bool RotuloElidido::event(QEvent* e) {
  // A new text or font: the tip follows what fits now.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::Polish) atualizaDica();
  return QLabel::event(e);
}
