#include "core/money.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Parses digits with an optional single decimal separator; no grouping.
bool parseSimples(QString t, QChar separador, int64_t* unidades) {
  t = t.trimmed();
  if (t.isEmpty()) return false;
  bool negativo = false;
  if (t.startsWith('-') || t.startsWith('+')) {
    negativo = t.startsWith('-');
    t.remove(0, 1);
  }
  const int pos = t.indexOf(separador);
  const QString inteira = pos < 0 ? t : t.left(pos);
  QString fracao = pos < 0 ? QString() : t.mid(pos + 1);
  if (inteira.isEmpty() && fracao.isEmpty()) return false;
  for (QChar c : inteira + fracao)
    if (!c.isDigit()) return false;
  if (inteira.size() > 15) return false;
  int arred = 0;
  if (fracao.size() > 4) {
    arred = fracao.at(4).digitValue() >= 5 ? 1 : 0;
    fracao.truncate(4);
  }
  while (fracao.size() < 4) fracao += '0';
  // Whatever fits in the units, the smallest value included; nothing wraps.
  const __int128 v = __int128(inteira.isEmpty() ? 0 : inteira.toLongLong()) * Money::kEscala + fracao.toLongLong() + arred;
  const __int128 limite = negativo ? -__int128(INT64_MIN) : __int128(INT64_MAX);
  if (v > limite) return false;
  *unidades = int64_t(negativo ? -v : v);
  return true;
}

}  // namespace

Money Money::parse(const QString& texto, bool* ok) {
  int64_t u = 0;
  const bool certo = parseSimples(texto, QLatin1Char('.'), &u);
  if (ok) *ok = certo;
  return certo ? fromUnits(u) : Money();
}

Money Money::parseBr(const QString& texto, bool* ok) {
  QString t = texto.trimmed();
  t.remove(QStringLiteral("R$"));
  t = t.trimmed();
  // Thousands dots are accepted only in their proper places.
  static const QRegularExpression agrupado(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
  if (agrupado.match(t).hasMatch()) t.remove('.');
  int64_t u = 0;
  const bool certo = parseSimples(t, QLatin1Char(','), &u);
  if (ok) *ok = certo;
  return certo ? fromUnits(u) : Money();
}

Money Money::fromVariant(const QVariant& v, bool* ok) {
  if (ok) *ok = true;
  if (!v.isValid() || v.isNull()) return Money();
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short: {
      const qint64 n = v.toLongLong();
      const bool cabe = n <= INT64_MAX / kEscala && n >= INT64_MIN / kEscala;
      if (ok) *ok = cabe;
      return cabe ? fromInt(n) : Money();
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      const double u = v.toDouble() * kEscala;
      const bool cabe = std::isfinite(u) && std::fabs(u) < 9.2e18;
      if (ok) *ok = cabe;
      return cabe ? fromUnits(std::llround(u)) : Money();
    }
    default:
      if (v.userType() == qMetaTypeId<Money>()) return v.value<Money>();
      return parse(v.toString(), ok);
  }
}

QString Money::toSql() const {
  const int64_t a = u_ < 0 ? -u_ : u_;
  return QStringLiteral("%1%2.%3")
      .arg(u_ < 0 ? QStringLiteral("-") : QString())
      .arg(a / kEscala)
      .arg(a % kEscala, 4, 10, QLatin1Char('0'));
}

Money Money::round(int decimais) const {
  if (decimais >= 4) return *this;
  int64_t passo = 1;
  for (int i = decimais; i < 4; ++i) passo *= 10;
  const int64_t a = u_ < 0 ? -u_ : u_;
  const int64_t r = (a + passo / 2) / passo * passo;
  return fromUnits(u_ < 0 ? -r : r);
}

QString Money::toBr(int decimais, bool milhares) const {
  decimais = std::clamp(decimais, 0, 4);
  const Money r = round(decimais);
  const int64_t a = r.u_ < 0 ? -r.u_ : r.u_;
  QString inteira = QString::number(a / kEscala);
  if (milhares)
    for (int i = inteira.size() - 3; i > 0; i -= 3) inteira.insert(i, '.');
  QString s = (r.u_ < 0 ? QStringLiteral("-") : QString()) + inteira;
  if (decimais > 0) {
    QString fr = QStringLiteral("%1").arg(a % kEscala, 4, 10, QLatin1Char('0'));
    s += ',' + fr.left(decimais);
  }
  return s;
}

Money Money::mul(Money o) const {
  const __int128 p = static_cast<__int128>(u_) * o.u_;
  const __int128 a = p < 0 ? -p : p;
  const __int128 r = (a + kEscala / 2) / kEscala;
  return fromUnits(static_cast<int64_t>(p < 0 ? -r : r));
}
