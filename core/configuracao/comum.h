#pragma once
#include <functional>

class QLineEdit;
class QWidget;

// What the configuration forms share.

// Runs a write of the configuration file from a form's handler: a value the
// file refuses or a file that cannot be written (ErroConfiguracao) is shown
// as its own message; any other failure as the handlers' error. True when the
// write went through.
bool GravaConfiguracao(const std::function<void()>& grava);

// "Procurar...": a Firebird database file chosen in the file dialog goes
// into the path edit.
void ProcuraBancoFirebird(QWidget* janela, QLineEdit* caminho);
