#pragma once

// Ends the program: every open window and dialog loop returns and the main
// loop ends as soon as the running handlers return.
void TerminaAplicacao();
// True once TerminaAplicacao was called.
bool TerminacaoSolicitada();
// Clears the request, as the start-up does before the program runs.
void RetomaAplicacao();
