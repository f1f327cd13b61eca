#include "core/dados/utils/inifile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString texto(const QByteArray& b) { return QString::fromLatin1(b); }

// Name of a section header line, or a null string when the line is not one.
QString nomeSecao(const QByteArray& linha) {
  const QByteArray t = linha.trimmed();
  if (t.size() < 2 || !t.startsWith('[')) return QString();
  const int fim = t.indexOf(']');
  if (fim < 0) return QString();
  return texto(t.mid(1, fim - 1)).trimmed();
}

bool ehComentario(const QByteArray& linha) {
  const QByteArray t = linha.trimmed();
  return t.isEmpty() || t.startsWith(';');
}

// Splits "key = value" into trimmed name and raw value; false when there is no '='.
bool chaveValor(const QByteArray& linha, QString* chave, QByteArray* valor) {
  if (ehComentario(linha) || !nomeSecao(linha).isNull()) return false;
  const int igual = linha.indexOf('=');
  if (igual < 0) return false;
  *chave = texto(linha.left(igual)).trimmed();
  *valor = linha.mid(igual + 1);
  return true;
}

// Section and key names compare without their surrounding blanks and case:
// the form a name is looked up by.
QString nomeComparado(const QString& nome) {
  QString r = nome.trimmed();
  for (QChar& c : r) c = c.toCaseFolded();
  return r;
}
bool mesmoNome(const QString& a, const QString& b) { return nomeComparado(a) == nomeComparado(b); }

// Index range [inicio, fim) of the body of the first section with that name;
// inicio is -1 when the section is missing.
std::pair<int, int> corpoSecao(const QList<QByteArray>& linhas, const QString& secao) {
  for (int i = 0; i < linhas.size(); ++i) {
    const QString nome = nomeSecao(linhas[i]);
    if (nome.isNull() || !mesmoNome(nome, secao)) continue;
    int fim = i + 1;
    while (fim < linhas.size() && nomeSecao(linhas[fim]).isNull()) ++fim;
    return {i + 1, fim};
  }
  return {-1, -1};
}

QString limpaValor(const QString& bruto) {
  QString v = bruto.trimmed();
  if (v.size() >= 2 && ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
    v = v.mid(1, v.size() - 2);
  return v;
}

// The text written for a value: as it is when it reads back unchanged, else
// in double quotes, which the reader (and the Windows profile functions)
// takes off again with nothing else: surrounding blanks and quotes survive.
QByteArray valorGravado(const QString& valor) {
  const QByteArray bytes = valor.toLatin1();
  return limpaValor(valor) == valor ? bytes : '"' + bytes + '"';
}

// A text that stays within its line, in bytes the file can hold.
bool cabeNaLinha(const QString& t) {
  for (const QChar c : t)
    if (c.unicode() > 0xFF || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0) return false;
  return true;
}

bool podeGravar(const QString& secao, const QString& chave, const QString& valor) {
  const QString s = secao.trimmed(), k = chave.trimmed();
  return cabeNaLinha(secao) && cabeNaLinha(chave) && cabeNaLinha(valor) && !s.isEmpty() && !s.contains(QLatin1Char(']')) &&
         !k.isEmpty() && !k.contains(QLatin1Char('=')) && !k.startsWith(QLatin1Char('[')) && !k.startsWith(QLatin1Char(';'));
}

int inteiro(const QString& v, int padrao) {
  if (v.isEmpty()) return padrao;
  bool ok = false;
  int n = 0;
  if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || v.startsWith('$'))
    n = v.mid(v.startsWith('$') ? 1 : 2).toInt(&ok, 16);
  else
    n = v.toInt(&ok, 10);
  return ok ? n : padrao;
}

}  // namespace

// ---- ConteudoIni

ConteudoIni::ConteudoIni(const QByteArray& dados) {
  if (!dados.isEmpty()) {
    if (!dados.contains("\r\n") && dados.contains('\n')) fimLinha_ = "\n";
    terminaComFim_ = dados.endsWith('\n');
    linhas_ = dados.split('\n');
    if (terminaComFim_) linhas_.removeLast();
    for (QByteArray& linha : linhas_)
      if (linha.endsWith('\r')) linha.chop(1);
  }
  indexa();
}

void ConteudoIni::indexa() {
  secoes_.clear();
  valores_.clear();
  QHash<QString, QString>* atual = nullptr;  // the section being read, when it is its name's first
  for (const QByteArray& linha : linhas_) {
    const QString nome = nomeSecao(linha);
    if (!nome.isNull()) {
      secoes_ << nome;
      const QString k = nomeComparado(nome);
      atual = valores_.contains(k) ? nullptr : &valores_[k];
      continue;
    }
    QString chave;
    QByteArray valor;
    if (atual && chaveValor(linha, &chave, &valor)) {
      const QString k = nomeComparado(chave);
      if (!atual->contains(k)) atual->insert(k, limpaValor(texto(valor)));
    }
  }
}

QByteArray ConteudoIni::bytes() const {
  QByteArray saida;
  for (int i = 0; i < linhas_.size(); ++i) {
    saida += linhas_[i];
    if (i + 1 < linhas_.size() || terminaComFim_) saida += fimLinha_;
  }
  return saida;
}

QString ConteudoIni::ReadString(const QString& secao, const QString& chave, const QString& padrao) const {
  const auto s = valores_.constFind(nomeComparado(secao));
  if (s == valores_.cend()) return padrao;
  const auto v = s->constFind(nomeComparado(chave));
  return v == s->cend() ? padrao : *v;
}

int ConteudoIni::ReadInteger(const QString& secao, const QString& chave, int padrao) const {
  return inteiro(ReadString(secao, chave, QString()), padrao);
}

bool ConteudoIni::SectionExists(const QString& secao) const { return valores_.contains(nomeComparado(secao)); }

QStringList ConteudoIni::ReadSections() const { return secoes_; }

bool ConteudoIni::WriteValues(const QList<Valor>& valores) {
  for (const Valor& v : valores)
    if (!podeGravar(v.secao, v.chave, v.valor)) return false;
  for (const Valor& v : valores) define(v);
  indexa();
  return true;
}

// Sets one key, creating its section when missing.
void ConteudoIni::define(const Valor& v) {
  const QByteArray novoValor = valorGravado(v.valor);
  auto [inicio, fim] = corpoSecao(linhas_, v.secao);
  if (inicio < 0) {
    if (!linhas_.isEmpty() && !linhas_.last().trimmed().isEmpty()) linhas_ << QByteArray();
    linhas_ << ("[" + v.secao.trimmed().toLatin1() + "]") << (v.chave.trimmed().toLatin1() + "=" + novoValor);
    terminaComFim_ = true;
    return;
  }
  for (int i = inicio; i < fim; ++i) {
    QString nome;
    QByteArray antigo;
    if (chaveValor(linhas_[i], &nome, &antigo) && mesmoNome(nome, v.chave)) {
      const int igual = linhas_[i].indexOf('=');
      linhas_[i] = linhas_[i].left(igual).trimmed() + "=" + novoValor;
      return;
    }
  }
  // New key: after the section's last non-blank line.
  int pos = fim;
  while (pos > inicio && linhas_[pos - 1].trimmed().isEmpty()) --pos;
  linhas_.insert(pos, v.chave.trimmed().toLatin1() + "=" + novoValor);
}

// ---- IniFile

namespace {

qint64 nanos(const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

IniFile::Assinatura assinaturaDe(const struct stat& st) {
  return {true, qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size), nanos(st.st_mtim), nanos(st.st_ctim)};
}

// A file changed this long before it was read changes its times again when
// it is next changed: the kernel stamps files from a clock of a few
// milliseconds' grain, so two writes within one grain can leave the same times.
constexpr qint64 kMargemNanos = 100 * 1000000LL;

qint64 agoraNanos() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return nanos(t);
}

// Writes the whole file over the existing one, keeping the file itself.
bool gravaNoLugar(const QString& caminho, const QByteArray& dados) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
  return f.write(dados) == dados.size() && f.resize(dados.size()) && f.flush();
}

// Replaces the file (the one a link names) at once, as its mode and owner
// had it; a new file is its owner's only. When the owner cannot be kept,
// the file is rewritten in place.
bool gravaArquivo(const QString& caminho, const QByteArray& dados) {
  struct stat antes {};
  const bool existia = ::stat(QFile::encodeName(caminho).constData(), &antes) == 0;
  if (existia && !S_ISREG(antes.st_mode)) return false;
  const mode_t modo = existia ? (antes.st_mode & 07777) : (S_IRUSR | S_IWUSR);
  QSaveFile f(caminho);
  f.setDirectWriteFallback(true);  // a folder the writer cannot add files to: written in place
  if (!f.open(QIODevice::WriteOnly)) return false;
  struct stat novo {};
  bool mantido = ::fstat(f.handle(), &novo) == 0;
  if (mantido && existia && (novo.st_uid != antes.st_uid || novo.st_gid != antes.st_gid))
    mantido = ::fchown(f.handle(), antes.st_uid, antes.st_gid) == 0 && ::fchmod(f.handle(), modo) == 0;
  else if (mantido && (novo.st_mode & 07777) != modo)
    mantido = ::fchmod(f.handle(), modo) == 0;
  if (!mantido) {
    f.cancelWriting();
    return existia && gravaNoLugar(caminho, dados);
  }
  if (f.write(dados) != dados.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

}  // namespace

IniFile::IniFile(QString caminho) : caminho_(std::move(caminho)) {}

bool IniFile::existe() const { return QFile::exists(caminho_); }

const ConteudoIni& IniFile::conteudo() const {
  const QByteArray nome = QFile::encodeName(caminho_);
  struct stat st {};
  const bool existe = ::stat(nome.constData(), &st) == 0;
  const Assinatura agora = existe ? assinaturaDe(st) : Assinatura{};
  if (lido_.valido && lido_.confiavel && lido_.assinatura == agora) return lido_.conteudo;

  Lido novo;
  novo.valido = true;
  novo.confiavel = true;
  novo.assinatura = agora;
  if (!existe) {
    lido_ = novo;
    return lido_.conteudo;
  }
  // Opened without waiting for a writer, so that a pipe is refused, not waited on.
  const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0 && ::fstat(fd, &st) == 0) novo.assinatura = assinaturaDe(st);
  novo.confiavel = agoraNanos() - std::max(novo.assinatura.modificado, novo.assinatura.alterado) > kMargemNanos;
  if (fd < 0) {
    novo.problema = QStringLiteral("Não foi possível ler o arquivo de configuração %1.").arg(caminho_);
  } else if (!S_ISREG(st.st_mode)) {
    novo.problema = QStringLiteral("O arquivo de configuração %1 não é um arquivo comum e não foi lido.").arg(caminho_);
  } else {
    QByteArray dados(qMin<qint64>(st.st_size, kLimiteBytes) + 1, Qt::Uninitialized);
    qint64 lidos = 0;
    while (lidos < dados.size()) {
      const ssize_t n = ::read(fd, dados.data() + lidos, size_t(dados.size() - lidos));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n < 0) lidos = -1;
        break;
      }
      lidos += n;
      // The file grew while being read: more than the limit is still refused.
      if (lidos == dados.size() && lidos <= kLimiteBytes) dados.resize(qMin<qint64>(2 * lidos, kLimiteBytes + 1));
    }
    if (lidos < 0) {
      novo.problema = QStringLiteral("Não foi possível ler o arquivo de configuração %1.").arg(caminho_);
    } else if (lidos > kLimiteBytes) {
      novo.problema = QStringLiteral("O arquivo de configuração %1 tem mais de 1 MB e não foi lido.").arg(caminho_);
    } else {
      dados.truncate(lidos);
      novo.bytes = dados;
      // Read again unchanged: the text already taken apart serves.
      novo.conteudo = lido_.valido && !lido_.recusado && lido_.bytes == dados ? lido_.conteudo : ConteudoIni(dados);
    }
  }
  if (fd >= 0) ::close(fd);
  novo.recusado = !novo.problema.isEmpty();
  lido_ = std::move(novo);
  return lido_.conteudo;
}

QString IniFile::problema() const {
  conteudo();
  return lido_.problema;
}

QString IniFile::ReadString(const QString& secao, const QString& chave, const QString& padrao) const {
  return conteudo().ReadString(secao, chave, padrao);
}

int IniFile::ReadInteger(const QString& secao, const QString& chave, int padrao) const {
  return conteudo().ReadInteger(secao, chave, padrao);
}

bool IniFile::SectionExists(const QString& secao) const { return conteudo().SectionExists(secao); }

QStringList IniFile::ReadSections() const { return conteudo().ReadSections(); }

bool IniFile::WriteValues(const QList<Valor>& valores) {
  ConteudoIni novo = conteudo();
  if (lido_.recusado) return false;  // writing would replace what could not be read
  if (!novo.WriteValues(valores) || !gravaArquivo(caminho_, novo.bytes())) return false;
  lido_.valido = false;  // the next read takes the file as written
  return true;
}

bool IniFile::WriteString(const QString& secao, const QString& chave, const QString& valor) {
  return WriteValues({{secao, chave, valor}});
}

bool IniFile::WriteInteger(const QString& secao, const QString& chave, int valor) {
  return WriteString(secao, chave, QString::number(valor));
}
