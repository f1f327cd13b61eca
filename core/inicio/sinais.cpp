#include "core/inicio/sinais.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "core/dados/db/database.h"
#include "core/dmconnection.h"
#include "core/encerramento.h"

namespace {

int canal[2] = {-1, -1};  // the waiting thread writes the signal's number; the event loop reads it
bool terminado = false;

sigset_t Sinais() {
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGTERM);
  sigaddset(&s, SIGINT);
  return s;
}

// The only thread that takes the two signals: every other thread, the
// database engine's included, has them blocked, so that none of its waits is
// cut short by them.
void Espera() {
  const sigset_t s = Sinais();
  for (int recebidos = 0;; ++recebidos) {
    int sinal = 0;
    if (sigwait(&s, &sinal) != 0) continue;
    if (recebidos > 0) _exit(128 + sinal);  // a second signal: the program did not end in time
    const char c = char(sinal);
    [[maybe_unused]] const ssize_t n = ::write(canal[0], &c, 1);
  }
}

// Runs in the event loop, between handlers or inside a dialog of one.
void Termina() {
  char c;
  [[maybe_unused]] const ssize_t n = ::read(canal[1], &c, 1);
  terminado = true;
  // Without a database, a write under way rolls back and cannot go on.
  Database::main().configura(QString(), QString(), QString());
  if (dmConnection && dmConnection->FDConnectionPDV()) dmConnection->FDConnectionPDV()->configura(QString(), QString(), QString());
  TerminaAplicacao();
}

// Watches the channel from the application's event loop. Qt calls it from the
// application object's constructor, or at once when the object already exists;
// a signal that came before is still waiting in the channel.
void LigaAoLaco() {
  if (canal[1] < 0 || !QCoreApplication::instance()) return;
  auto* aviso = new QSocketNotifier(canal[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(aviso, &QSocketNotifier::activated, aviso, [] { Termina(); });
}

}  // namespace

void InstalaTerminacaoPorSinal() {
  if (canal[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, canal) != 0) return;
  // Blocked here, in the main thread, so that every thread started from now
  // on (the display's event thread, the database engine's) inherits the mask.
  const sigset_t s = Sinais();
  pthread_sigmask(SIG_BLOCK, &s, nullptr);
  std::thread(Espera).detach();
  qAddPreRoutine(LigaAoLaco);
}

bool TerminadoPorSinal() { return terminado; }
