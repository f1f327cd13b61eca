#include "registries/registries.h"

#include "core/formularios.h"
#include "registries/usuarios/tfrmusuarios.h"
#include "registries/vendas/janelasvendas.h"

void RegistraFormulariosCadastros() {
  RegistraJanelasVendas();
  // Each opening builds a new window, shows it modally and frees it.
  RegistraFormulario(QStringLiteral("TfrmUsuarios"), [](QWidget* pai, const QVariant&) {
    TfrmUsuarios janela(pai);
    janela.exec();
  });
}
