// Host test by ICMP echo: the echo is sent from this process when it may open
// an ICMP socket, otherwise the system "ping" does it.
#include "core/ping.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QProcess>
#include <QStandardPaths>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/dados/utils/sistema.h"

namespace {

// A name lookup that gives up after a while; the lookup itself goes on in its
// own thread and its late answer is dropped.
std::optional<QHostAddress> ResolveIPv4(const QString& host, int esperaMs) {
  QHostAddress endereco;
  if (endereco.setAddress(host)) {
    if (endereco.protocol() != QAbstractSocket::IPv4Protocol) return std::nullopt;
    return endereco;
  }
  struct Estado {
    std::mutex m;
    std::condition_variable cv;
    bool pronto = false;
    std::optional<QHostAddress> resultado;
  };
  auto estado = std::make_shared<Estado>();
  std::thread([estado, host] {
    std::optional<QHostAddress> r;
    for (const QHostAddress& a : QHostInfo::fromName(host).addresses())
      if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        r = a;
        break;
      }
    std::lock_guard<std::mutex> l(estado->m);
    estado->resultado = r;
    estado->pronto = true;
    estado->cv.notify_all();
  }).detach();
  std::unique_lock<std::mutex> l(estado->m);
  estado->cv.wait_for(l, std::chrono::milliseconds(esperaMs), [&] { return estado->pronto; });
  return estado->resultado;
}

uint16_t SomaVerificacao(const unsigned char* dados, size_t n) {
  uint32_t soma = 0;
  for (size_t i = 0; i + 1 < n; i += 2) soma += uint32_t(dados[i]) << 8 | dados[i + 1];
  if (n % 2) soma += uint32_t(dados[n - 1]) << 8;
  while (soma >> 16) soma = (soma & 0xFFFF) + (soma >> 16);
  return htons(static_cast<uint16_t>(~soma));
}

class Descritor {
 public:
  explicit Descritor(int fd) : fd_(fd) {}
  ~Descritor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<bool> PingIcmp(const QString& host, int esperaMs) {
  // A raw socket (root, CAP_NET_RAW) sees IP headers and every ICMP packet;
  // an ICMP datagram socket (ping group range) only its own replies.
  bool bruto = true;
  int fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd < 0) {
    bruto = false;
    fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  }
  if (fd < 0) return std::nullopt;
  Descritor sock(fd);

  const std::optional<QHostAddress> endereco = ResolveIPv4(host, 2000);
  if (!endereco) return false;

  static std::atomic<uint16_t> sequencia{0};
  const uint16_t id = static_cast<uint16_t>(::getpid() & 0xFFFF);
  const uint16_t seq = ++sequencia;
  unsigned char pacote[sizeof(icmphdr) + 32] = {};
  auto* cab = reinterpret_cast<icmphdr*>(pacote);
  cab->type = ICMP_ECHO;
  cab->un.echo.id = htons(id);
  cab->un.echo.sequence = htons(seq);
  for (size_t i = sizeof(icmphdr); i < sizeof(pacote); ++i) pacote[i] = static_cast<unsigned char>('a' + i % 23);
  cab->checksum = SomaVerificacao(pacote, sizeof(pacote));

  sockaddr_in destino{};
  destino.sin_family = AF_INET;
  destino.sin_addr.s_addr = htonl(endereco->toIPv4Address());
  if (::sendto(fd, pacote, sizeof(pacote), 0, reinterpret_cast<sockaddr*>(&destino), sizeof(destino)) < 0)
    return false;

  QElapsedTimer relogio;
  relogio.start();
  unsigned char resposta[1500];
  for (;;) {
    const int resta = esperaMs - static_cast<int>(relogio.elapsed());
    if (resta <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int n = ::poll(&p, 1, resta);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sockaddr_in origem{};
    socklen_t tam = sizeof(origem);
    const ssize_t lidos = ::recvfrom(fd, resposta, sizeof(resposta), 0, reinterpret_cast<sockaddr*>(&origem), &tam);
    if (lidos <= 0) continue;
    size_t inicio = 0;
    if (bruto) {
      inicio = size_t(resposta[0] & 0x0F) * 4;
      if (origem.sin_addr.s_addr != destino.sin_addr.s_addr) continue;
    }
    if (size_t(lidos) < inicio + sizeof(icmphdr)) continue;
    const auto* r = reinterpret_cast<const icmphdr*>(resposta + inicio);
    if (r->type != ICMP_ECHOREPLY || ntohs(r->un.echo.sequence) != seq) continue;
    // The datagram socket puts its own identifier in; the kernel matches it.
    if (bruto && ntohs(r->un.echo.id) != id) continue;
    return size_t(lidos) > inicio + sizeof(icmphdr);
  }
}

std::optional<bool> PingSistema(const QString& host) {
  // A host that looks like an option would be read as one by ping.
  if (host.isEmpty() || host.startsWith(QLatin1Char('-'))) return false;
  QString programa = QStandardPaths::findExecutable(QStringLiteral("ping"));
  if (programa.isEmpty())
    programa = QStandardPaths::findExecutable(QStringLiteral("ping"), {QStringLiteral("/bin"), QStringLiteral("/usr/bin"),
                                                                          QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")});
  if (programa.isEmpty()) return std::nullopt;
  QProcess ping;
  ping.setProcessChannelMode(QProcess::MergedChannels);
  PreparaProcessoFilho(ping);
  ping.start(programa, {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"), QStringLiteral("1"), host});
  if (!ping.waitForStarted(2000)) return std::nullopt;
  if (!ping.waitForFinished(4000)) {
    ping.kill();
    ping.waitForFinished(1000);
    return false;
  }
  return ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 0;
}

bool PingHost(const QString& host) {
  if (host == QLatin1String("127.0.0.1")) return true;
  try {
    if (const auto r = PingIcmp(host)) return *r;
    return PingSistema(host).value_or(false);
  } catch (...) {
    return false;
  }
}
