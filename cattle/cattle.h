#pragma once

// Registers the forms of the cattle management with the main window.
void RegistraFormulariosGado();
