#pragma once

// The whole run of the program, from the signals to the end of the login
// window: what main() does, kept apart so that a test runs the same start-up.
int ExecutaPrograma(int argc, char* argv[]);

// Registers every form the program opens, with the main window's ways into
// them (menu items and keys).
void RegistraFormularios();
