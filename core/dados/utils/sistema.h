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

// Whether the host answers one ICMP echo request. "127.0.0.1" is true at once.
// Sends the echo itself when the process may (an ICMP socket: root,
// CAP_NET_RAW or the ping group range), otherwise runs the system "ping" with
// a one-second wait. False when nothing answers or neither way works; it
// never raises and never waits more than a few seconds.
bool PingHost(const QString& host);

// The two ways PingHost has, for callers and tests that need one of them.
// PingIcmp: nullopt when the process may not send an echo (or the name does
// not resolve in time). PingSistema: nullopt when no "ping" program runs.
std::optional<bool> PingIcmp(const QString& host, int esperaMs = 500);
std::optional<bool> PingSistema(const QString& host);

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
