#include "core/inifile.h"

#include <QFile>
#include <QSaveFile>

namespace {

struct Linhas {
  QList<QByteArray> linhas;  // without line endings
  QByteArray fimLinha = "\r\n";
  bool terminaComFim = true;
  bool ilegivel = false;  // the file exists but could not be read
};

Linhas carrega(const QString& caminho) {
  Linhas l;
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    l.ilegivel = f.exists();
    return l;
  }
  const QByteArray dados = f.readAll();
  if (dados.isEmpty()) return l;
  if (!dados.contains("\r\n") && dados.contains('\n')) l.fimLinha = "\n";
  l.terminaComFim = dados.endsWith('\n');
  l.linhas = dados.split('\n');
  if (l.terminaComFim) l.linhas.removeLast();
  for (QByteArray& linha : l.linhas)
    if (linha.endsWith('\r')) linha.chop(1);
  return l;
}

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

// Section and key names compare without their surrounding blanks and case.
bool mesmoNome(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Index range [inicio, fim) of the body of the first section with that name;
// inicio is -1 when the section is missing.
std::pair<int, int> corpoSecao(const Linhas& l, const QString& secao) {
  for (int i = 0; i < l.linhas.size(); ++i) {
    if (!mesmoNome(nomeSecao(l.linhas[i]), secao) || nomeSecao(l.linhas[i]).isNull()) continue;
    int fim = i + 1;
    while (fim < l.linhas.size() && nomeSecao(l.linhas[fim]).isNull()) ++fim;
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

bool grava(const QString& caminho, const Linhas& l) {
  QByteArray saida;
  for (int i = 0; i < l.linhas.size(); ++i) {
    saida += l.linhas[i];
    if (i + 1 < l.linhas.size() || l.terminaComFim) saida += l.fimLinha;
  }
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // Database passwords: readable by the owner only, whatever the umask or the
  // file's earlier permissions.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f.write(saida);
  return f.commit();
}

// Sets one key in the loaded lines, creating its section when missing.
void defineValor(Linhas& l, const QString& secao, const QString& chave, const QString& valor) {
  const QByteArray novoValor = valorGravado(valor);
  auto [inicio, fim] = corpoSecao(l, secao);
  if (inicio < 0) {
    if (!l.linhas.isEmpty() && !l.linhas.last().trimmed().isEmpty()) l.linhas << QByteArray();
    l.linhas << ("[" + secao.trimmed().toLatin1() + "]") << (chave.trimmed().toLatin1() + "=" + novoValor);
    l.terminaComFim = true;
    return;
  }
  for (int i = inicio; i < fim; ++i) {
    QString nome;
    QByteArray antigo;
    if (chaveValor(l.linhas[i], &nome, &antigo) && mesmoNome(nome, chave)) {
      const int igual = l.linhas[i].indexOf('=');
      l.linhas[i] = l.linhas[i].left(igual).trimmed() + "=" + novoValor;
      return;
    }
  }
  // New key: after the section's last non-blank line.
  int pos = fim;
  while (pos > inicio && l.linhas[pos - 1].trimmed().isEmpty()) --pos;
  l.linhas.insert(pos, chave.trimmed().toLatin1() + "=" + novoValor);
}

}  // namespace

IniFile::IniFile(QString caminho) : caminho_(std::move(caminho)) {}

bool IniFile::existe() const { return QFile::exists(caminho_); }

QString IniFile::ReadString(const QString& secao, const QString& chave, const QString& padrao) const {
  const Linhas l = carrega(caminho_);
  const auto [inicio, fim] = corpoSecao(l, secao);
  if (inicio < 0) return padrao;
  for (int i = inicio; i < fim; ++i) {
    QString nome;
    QByteArray valor;
    if (chaveValor(l.linhas[i], &nome, &valor) && mesmoNome(nome, chave)) return limpaValor(texto(valor));
  }
  return padrao;
}

int IniFile::ReadInteger(const QString& secao, const QString& chave, int padrao) const {
  const QString v = ReadString(secao, chave, QString());
  if (v.isEmpty()) return padrao;
  bool ok = false;
  int n = 0;
  if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || v.startsWith('$'))
    n = v.mid(v.startsWith('$') ? 1 : 2).toInt(&ok, 16);
  else
    n = v.toInt(&ok, 10);
  return ok ? n : padrao;
}

bool IniFile::SectionExists(const QString& secao) const { return corpoSecao(carrega(caminho_), secao).first >= 0; }

QStringList IniFile::ReadSections() const {
  QStringList r;
  for (const QByteArray& linha : carrega(caminho_).linhas) {
    const QString nome = nomeSecao(linha);
    if (!nome.isNull()) r << nome;
  }
  return r;
}

bool IniFile::WriteString(const QString& secao, const QString& chave, const QString& valor) {
  return WriteValues({{secao, chave, valor}});
}

bool IniFile::WriteValues(const QList<Valor>& valores) {
  for (const Valor& v : valores)
    if (!podeGravar(v.secao, v.chave, v.valor)) return false;
  Linhas l = carrega(caminho_);
  if (l.ilegivel) return false;  // writing would replace what could not be read
  for (const Valor& v : valores) defineValor(l, v.secao, v.chave, v.valor);
  return grava(caminho_, l);
}

bool IniFile::WriteInteger(const QString& secao, const QString& chave, int valor) {
  return WriteString(secao, chave, QString::number(valor));
}
