#pragma once
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// Upper-case entry within Latin-1, as the common look gives every text edit:
// each character typed or pasted is turned to upper case (when its upper case
// is still Latin-1) and characters outside Latin-1 are dropped, so that no
// text the database cannot store reaches it.
QString MaiusculasLatin1(const QString& texto);

// A widget whose dynamic property "caixaLivre" is true keeps the case typed
// (data-aware memos, passwords of the message dialog...).
inline constexpr const char* kCaixaLivre = "caixaLivre";

void ForcaMaiusculas(QLineEdit* edit);
void ForcaMaiusculas(QTextEdit* edit);
void ForcaMaiusculas(QPlainTextEdit* edit);
// True when the widget already converts its entry.
bool ConverteMaiusculas(const QWidget* edit);

// True when every character of the text can be stored in Latin-1.
bool TextoLatin1(const QString& texto);
