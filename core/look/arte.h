#pragma once
#include <QRectF>

class QPainter;

// The program's artwork, drawn at run time: a pasture at dusk with a fence
// and grazing cattle, filling the given rectangle.
void DesenhaPaisagem(QPainter& p, const QRectF& r);
// A round emblem with the pasture inside, for the centre of the main window.
void DesenhaEmblema(QPainter& p, const QRectF& r);

class QPixmap;
// The clickable pictures of the login: enter (a wide button with its caption),
// leave and configure.
QPixmap DesenhaBotaoEntrar(int largura, int altura);
QPixmap DesenhaSair(int lado);
QPixmap DesenhaEngrenagem(int lado);
