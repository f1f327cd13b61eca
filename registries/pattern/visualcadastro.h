#pragma once
#include <QColor>
#include <QString>

class QWidget;

// The common look as the registry windows use it, gathered here so that the
// shared routines of the application core are called from one place.

// Applies the common look to a window and loads its grid layouts.
void AplicaVisualCadastro(QWidget* janela);
// Saves the grid layouts of a window that closes; never throws.
void SalvaGradesCadastro(QWidget* janela);

// True when every character of the text can be stored in Latin-1.
bool TextoLatin1(const QString& texto);

// Background of the even rows (2nd, 4th, ...) of a list: C0DCC0.
inline QColor CorListra() { return QColor(0xC0, 0xDC, 0xC0); }
