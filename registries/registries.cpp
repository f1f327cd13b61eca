#include "registries/registries.h"

#include "core/formularios.h"
#include "registries/pessoas/tfrmpessoas.h"
#include "registries/usuarios/tfrmusuarios.h"
#include "registries/vendas/janelasvendas.h"

void RegistraFormulariosCadastros() {
  RegistraJanelasVendas();
  // Each opening builds a new window, shows it modally and frees it.
  RegistraFormulario(QStringLiteral("TfrmUsuarios"), [](QWidget* pai, const QVariant&) {
    TfrmUsuarios janela(pai);
    janela.exec();
  });
  // The main window opens it as the employee registry ("FUNCIONARIO"); the
  // search dialog's "ABRIR CADASTROS" with every role.
  RegistraFormulario(QStringLiteral("TfrmPessoas"), [](QWidget* pai, const QVariant& modo) {
    TfrmPessoas janela(pai);
    if (modo.toString() == QLatin1String("FUNCIONARIO")) janela.ModoFuncionario();
    janela.exec();
  });
}
