/*
 * Builds the text a row's digest is taken of, and its MD5. TextoRegistro walks the chosen columns
 * and drops the excluded ones and the nulls. It formats each value through TextoValor with the
 * column's decimal scale, trims it, and appends it; MD5Registro hashes the result.
 */
#include "core/dados/sincronia/md5registro.h"

#include "core/dados/utils/md5hex.h"
#include "core/dados/utils/textovalor.h"

namespace {

// Removes what the usual trimming removes: blanks and control characters.
QString Apara(const QString& s) {
  // Any character whose code is at most 32 counts as blank; for example, a tab, a space, "ab", a
  // space and a newline give "ab".
  int inicio = 0, fim = s.size();
  while (inicio < fim && s.at(inicio).unicode() <= ' ') ++inicio;
  while (fim > inicio && s.at(fim - 1).unicode() <= ' ') --fim;
  return s.mid(inicio, fim - inicio);
}

}  // namespace

bool EntraNoMD5(const QString& coluna) {
  static const QStringList fora = {QStringLiteral("MD5"),    QStringLiteral("DATA_ATUALIZACAO"),
                                   QStringLiteral("ID"),     QStringLiteral("IDNF"),
                                   QStringLiteral("CODIGO"), QStringLiteral("STATUS"),
                                   QStringLiteral("CANCELADA"), QStringLiteral("CANCELADOITEM")};
  // The name is upper-cased first, so "md5" or "Id" are left out too.
  return !fora.contains(coluna.toUpper());
}

QString TextoRegistro(const Row& linha, const QStringList& colunas) {
  const QStringList nomes = colunas.isEmpty() ? linha.colunas() : colunas;
  QString texto;
  for (const QString& nome : nomes) {
    if (!EntraNoMD5(nome)) continue;
    const QVariant v = linha.value(nome);
    // A null adds nothing, and an empty text trims to nothing, so the two give the same digest.
    if (v.isNull()) continue;
    texto += Apara(TextoValor(v, linha.decimal(nome)));
  }
  return texto;
}

QString MD5Registro(const Row& linha, const QStringList& colunas) { return MD5Hex(TextoRegistro(linha, colunas)); }
