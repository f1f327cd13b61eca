#pragma once

// Start-up after the application object exists: creates the data modules in
// their order (connection, registries, datasets, lookups) and then the login
// window, which becomes the main form. Returns the login window, shown by the caller.
class TfrmLogin;
TfrmLogin* IniciaAplicacao();
// Frees what IniciaAplicacao created, in reverse order.
void FinalizaAplicacao();

// Ends the program: every open window and dialog loop returns and the main
// loop ends as soon as the running handlers return.
void TerminaAplicacao();
// True once TerminaAplicacao was called.
bool TerminacaoSolicitada();
