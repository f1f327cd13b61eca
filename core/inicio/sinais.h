#pragma once

// SIGTERM and SIGINT (a logout, a shutdown, Ctrl+C in a terminal) end the
// program cleanly: the company database is let go at once, so that a write
// still open rolls back and no later statement of that write can run, and
// then every window and dialog loop returns and the program ends as the
// login's "Sair" ends it. A second signal while that runs ends the program at
// once. Installed by the program's main before the application object is
// made, and so before any other thread starts (on an X display the
// application object starts the display's event thread): one thread of its
// own waits for the signals, which every other thread inherits blocked, so
// that neither the display's thread nor the embedded database engine (which
// would catch them for itself and shut down under the program) ever sees
// them and none of its waits is cut short. The event loop of the application
// object, made before or after, hears of them. A program this one starts
// gets the two signals as usual when it is started through
// PreparaProcessoFilho (core/dados/utils/sistema.h).
void InstalaTerminacaoPorSinal();

// True once a signal asked the program to end.
bool TerminadoPorSinal();
