#pragma once

// Start-up after the application object exists: creates the data modules in
// their order (connection, registries, datasets, lookups) and then the login
// window, which becomes the main form. Returns the login window, shown by the caller.
class TfrmLogin;
TfrmLogin* IniciaAplicacao();

// Qt's own dialogs, calendars and date popups in Brazilian Portuguese: the
// Brazilian locale as the application's default and Qt's Portuguese texts
// (qtbase_pt_BR). The system formats stored values explicitly, never through
// this default. Called by IniciaAplicacao.
void InstalaIdioma();
// Frees what IniciaAplicacao created, in reverse order.
void FinalizaAplicacao();

// Ends the program: every open window and dialog loop returns and the main
// loop ends as soon as the running handlers return.
void TerminaAplicacao();
// True once TerminaAplicacao was called.
bool TerminacaoSolicitada();
