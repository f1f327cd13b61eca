#pragma once
#include <QString>

class QTableView;
class QWidget;

// The common look of every window, applied when it is shown (its show handler
// or AbreTela): "Segoe UI" fonts, white working panels (a plain QFrame, or a
// QWidget named "pn..."), every line edit kept on one line, upper-case entry
// within Latin-1 in every line edit
// and text edit (unless its property "caixaLivre" is true), the grid font size
// of the configuration ("SIZE" of "GRID") in every grid (QTableView), and each
// grid's saved column layout. Grids are named by objectName ("dbgConsulta"),
// windows by objectName ("frmBoiPasto") or else by class name without its "T".
// A layout file that cannot be read leaves that grid as designed.
// Returns false when something stopped the walk (the rest keeps its design look).
bool AjustaFormulario(QWidget* janela);

// Saves the column layout of every grid of the window, when it closes.
// Never throws: false when a file could not be written.
bool SalvaGrades(QWidget* janela);

// The layout file of one grid: "<program>/Config/" + the search dialog's
// caption while it exists (trimmed, without "/" and blanks) + the main
// window's IDUsuario + the window's name + the grid's name + ".ini".
QString ArquivoLayoutGrade(const QWidget* janela, const QWidget* grade);

// The search dialog announces itself when created (its caption, set by search
// kind before AjustaFormulario, prefixes the layout files while it exists).
void DefineDialogoBuscas(QWidget* dialogo);

// True when the user set the width of the grid's column himself (dragged or
// double-clicked its title's divider, now or in a saved layout): fitting
// leaves it as it is.
bool LarguraDoUsuario(QTableView* grade, int coluna);
