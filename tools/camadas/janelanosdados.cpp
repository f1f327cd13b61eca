// Built only by the test sem_janelas_nos_dados, with the data library's
// flags: a widget header here must not compile.
#include <QtWidgets/QLabel>
