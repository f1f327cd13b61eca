#pragma once
#include <QFunctionPointer>
#include <QString>
#include <optional>

class QProcess;

// True when the text is a 32-bit integer in the usual conversion: optional
// leading blanks and sign, decimal digits or a "$"/"0x" hexadecimal number.
bool EhInteiro(const QString& texto);

// The text, unchanged (the state is not used).
QString RetornaTexto(const QString& texto, const QString& uf);

// Loads a shared library by name and looks up an entry. The entry is cleared
// first; true when it was found. The library stays loaded.
bool CarregaFuncaoDLL(const QString& biblioteca, const QString& nomeEntrada, QFunctionPointer& entrada);

// A program this one starts gets SIGTERM and SIGINT as usual, although this
// program's own threads keep them blocked for the one thread that waits for
// them (core/inicio/sinais.h).
void PreparaProcessoFilho(QProcess& processo);

// Blocks keyboard and mouse input to the program's windows (an
// application-wide filter), and releases it. Blocking twice needs one release.
void BloqueiaEntrada();
void DesbloqueiaEntrada();
// Whether input is blocked now.
bool EntradaBloqueada();
