#include "core/ui/botoes.h"

#include <QPushButton>
#include <QToolButton>

QToolButton* CriaBotaoFigura(QWidget* pai, const QString& nome, const QString& texto, QStyle::StandardPixmap figura) {
  auto* b = new QToolButton(pai);
  b->setObjectName(nome);
  b->setText(texto);
  b->setIcon(pai->style()->standardIcon(figura));
  b->setIconSize(QSize(32, 32));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  return b;
}

QPushButton* CriaBotaoTexto(QWidget* pai, const QString& nome, const QString& texto, bool negrito) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  if (negrito) {
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
  }
  return b;
}
