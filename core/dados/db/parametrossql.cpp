#include "core/dados/db/parametrossql.h"

namespace {
bool inicioNome(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool parteNome(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
}  // namespace

qsizetype FimDoTrecho(const QString& s, qsizetype i) {
  const QChar c = s.at(i);
  const QChar proximo = i + 1 < s.size() ? s.at(i + 1) : QChar();
  if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
    const qsizetype fim = s.indexOf(c, i + 1);  // a doubled quote reads as two quoted runs
    return fim < 0 ? s.size() : fim + 1;
  }
  if (c == QLatin1Char('-') && proximo == QLatin1Char('-')) {
    const qsizetype fim = s.indexOf(QLatin1Char('\n'), i);
    return fim < 0 ? s.size() : fim + 1;
  }
  if (c == QLatin1Char('/') && proximo == QLatin1Char('*')) {
    const qsizetype fim = s.indexOf(QLatin1String("*/"), i + 2);
    return fim < 0 ? s.size() : fim + 2;
  }
  return i;
}

SqlPosicional ConvertePlaceholders(const QString& sql) {
  SqlPosicional r;
  r.texto.reserve(sql.size());
  qsizetype i = 0;
  while (i < sql.size()) {
    const qsizetype fimTrecho = FimDoTrecho(sql, i);
    if (fimTrecho > i) {
      r.texto += QStringView(sql).mid(i, fimTrecho - i);
      i = fimTrecho;
      continue;
    }
    const QChar c = sql.at(i);
    if (c == QLatin1Char(':') && i + 1 < sql.size() && inicioNome(sql.at(i + 1))) {
      qsizetype j = i + 1;
      while (j < sql.size() && parteNome(sql.at(j))) ++j;
      r.nomes << sql.mid(i + 1, j - i - 1).toUpper();
      r.texto += QLatin1Char('?');
      i = j;
      continue;
    }
    r.texto += c;
    ++i;
  }
  return r;
}
