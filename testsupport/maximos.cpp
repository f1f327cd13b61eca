#include "testsupport/maximos.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The body of a table's CREATE TABLE in the schema.
QString CorpoTabela(const QString& tabela) {
  QFile f(QStringLiteral(TRELIX_SOURCE_DIR "/db/schema.sql"));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  const QString schema = QString::fromUtf8(f.readAll());
  const qsizetype inicio = schema.indexOf(QStringLiteral("CREATE TABLE %1 (").arg(tabela));
  if (inicio < 0) return QString();
  return schema.mid(inicio, schema.indexOf(QStringLiteral(");"), inicio) - inicio);
}

}  // namespace

int LarguraColuna(const QString& tabela, const QString& coluna) {
  const QRegularExpression re(QStringLiteral("\\n\\s*%1\\s+(?:VAR)?CHAR\\((\\d+)\\)").arg(coluna));
  const auto m = re.match(CorpoTabela(tabela));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString TipoColuna(const QString& tabela, const QString& coluna) {
  const auto m = QRegularExpression(QStringLiteral("\\n\\s*%1\\s+([A-Z]+)").arg(coluna)).match(CorpoTabela(tabela));
  return m.hasMatch() ? m.captured(1) : QString();
}

QString Maximo(const QString& marca, int n) {
  static const QStringList palavras = {"CÓRREGO", "FUNDO", "SANTA", "RITA", "BOA", "VISTA", "SÃO", "JOSÉ", "DAS",
                                       "PALMEIRAS", "ÁGUA", "LIMPA", "CABECEIRA", "GRANDE", "MORRO", "ALTO", "WM"};
  QString t = marca;
  for (int i = 0; t.size() < n; ++i) t += QLatin1Char(' ') + palavras[i % palavras.size()];
  t.truncate(n);
  if (t.endsWith(QLatin1Char(' '))) t[t.size() - 1] = QLatin1Char('X');
  return t;
}

QString MaximoDa(const QString& tabela, const QString& coluna, const QString& marca) {
  return Maximo(marca, LarguraColuna(tabela, coluna));
}
