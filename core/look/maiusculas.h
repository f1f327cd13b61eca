#pragma once
#include <QString>

#include "core/dados/utils/textodigitado.h"

class QApplication;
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

// The text on one line: each run of line breaks (CR, LF, vertical tab, form
// feed, NEL, line and paragraph separators) becomes one blank, and a run at
// either end of the text is dropped.
QString UmaLinha(const QString& texto);

// A line edit keeps its text on one line, whatever is pasted, dropped or set
// into it (QLineEdit itself keeps the line breaks of a pasted text). The common
// look does this for every line edit of every window; ForcaMaiusculas too.
void LinhaUnica(QLineEdit* edit);
// From start-up on, every line edit of the program, of Qt's own dialogs
// included, gets LinhaUnica when it is first shown.
void LinhaUnicaEmTodaEdicao(QApplication& app);

void ForcaMaiusculas(QLineEdit* edit);
void ForcaMaiusculas(QTextEdit* edit);
void ForcaMaiusculas(QPlainTextEdit* edit);
// True when the widget already converts its entry.
bool ConverteMaiusculas(const QWidget* edit);
