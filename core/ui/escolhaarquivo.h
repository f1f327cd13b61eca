#pragma once
#include <QString>

class QFileDialog;
class QWidget;

// The file dialogs of the program. Where the desktop offers no dialog of its
// own, Qt's dialog (in Portuguese) shows its side list of places wide enough
// for their names ("Computador"). An empty text when the user gives up.
QString EscolheArquivoParaAbrir(QWidget* pai, const QString& titulo, const QString& inicio, const QString& filtro);
QString EscolheArquivoParaGravar(QWidget* pai, const QString& titulo, const QString& inicio, const QString& filtro);

// Widens the side list of places of Qt's dialog to its longest name (done
// by both above); nothing for a dialog of the desktop.
void AjustaLateralArquivos(QFileDialog& dialogo);
