#pragma once
#include <QColor>
#include <QString>

// Look details of the registry windows.

// True when every character of the text can be stored in Latin-1.
bool TextoLatin1(const QString& texto);

// Background of the even rows (2nd, 4th, ...) of a list: C0DCC0.
inline QColor CorListra() { return QColor(0xC0, 0xDC, 0xC0); }
