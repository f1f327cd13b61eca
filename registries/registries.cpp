#include "registries/registries.h"

#include "registries/vendas/janelasvendas.h"

void RegistraFormulariosCadastros() { RegistraJanelasVendas(); }
