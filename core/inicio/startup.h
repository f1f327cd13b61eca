#pragma once

// Start-up after the application object exists: creates the data modules in
// their order (connection, registries, datasets, lookups) and then the login
// window, which becomes the main form. Returns the login window, shown by the caller.
class TfrmLogin;
TfrmLogin* IniciaAplicacao();

// Called before the application object exists: the dates Qt's own dialogs
// write through the machine's locale (the file dialog's) are Brazilian
// whatever the machine's locale (LC_TIME of the process). Only Qt reads it:
// the system formats stored values explicitly.
void FixaDatasDoSistema();
// Qt's own dialogs, calendars and date popups in Brazilian Portuguese: the
// Brazilian locale as the application's default, Qt's Portuguese texts
// (qtbase_pt_BR) and the few words that catalogue lacks. The system formats
// stored values explicitly, never through this default. Called by IniciaAplicacao.
void InstalaIdioma();
// Frees what IniciaAplicacao created, in reverse order.
void FinalizaAplicacao();
