#pragma once
#include <QString>
#include <QStyle>

class QPushButton;
class QToolButton;
class QWidget;

// A button with its picture above the caption, in the look of the registry
// windows' buttons (the "speed buttons" and clickable pictures of the smaller
// windows).
QToolButton* CriaBotaoFigura(QWidget* pai, const QString& nome, const QString& texto, QStyle::StandardPixmap figura);

// A push button that Enter in the window does not press by default; bold
// for a window's main actions.
QPushButton* CriaBotaoTexto(QWidget* pai, const QString& nome, const QString& texto, bool negrito = false);
