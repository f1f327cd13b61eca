#pragma once
#include <QString>
#include <optional>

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
