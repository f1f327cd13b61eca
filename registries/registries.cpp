#include "registries/registries.h"

void RegistraFormulariosCadastros() {}
