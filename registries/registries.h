#pragma once

// Registers the forms of the registries with the main window.
void RegistraFormulariosCadastros();
