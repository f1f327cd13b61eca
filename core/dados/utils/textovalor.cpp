#include "core/dados/utils/textovalor.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>

namespace {

// The longest decimal text read, and the largest power of ten: a value of
// the database or of money has at most a few dozen digits, and a text beyond
// these would make a number of millions of digits.
constexpr int kTamanhoMaximo = 64;
constexpr int kExpoenteMaximo = 40;

// Digits of a C-form decimal with its sign and the power of ten of its last
// digit: "-12.5e2" gives "125", -1, 1. False when the text is not a number,
// is too long, or has a power of ten beyond kExpoenteMaximo.
bool DecompoeDecimal(const QString& texto, QString& digitos, int& expoente, bool& negativo) {
  const QString t = texto.trimmed();
  if (t.size() > kTamanhoMaximo) return false;
  int i = 0;
  negativo = false;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negativo = t[i++] == QLatin1Char('-');
  digitos.clear();
  expoente = 0;
  bool ponto = false, algum = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.isDigit() && c.unicode() < 128) {
      digitos += c;
      algum = true;
      if (ponto) --expoente;
    } else if (c == QLatin1Char('.') && !ponto) {
      ponto = true;
    } else {
      break;
    }
  }
  if (!algum) return false;
  if (i < t.size()) {
    if (t[i] != QLatin1Char('e') && t[i] != QLatin1Char('E')) return false;
    bool ok = false;
    const int e = t.mid(i + 1).toInt(&ok);
    if (!ok || e > kExpoenteMaximo || e < -kExpoenteMaximo) return false;
    expoente += e;
  }
  return expoente <= kExpoenteMaximo;
}

QString TextoDouble(double d) {
  // The shortest of fifteen significant digits, as the usual conversion shows
  // a floating-point number: "0,1", "1E20", "1,5E-7".
  QString s = QString::number(d, 'g', 15);
  const int e = s.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    QString mantissa = s.left(e);
    int expoente = s.mid(e + 1).toInt();
    s = mantissa + QLatin1Char('E') + QString::number(expoente);
  }
  return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TextoHora(const QTime& t) { return t.toString(QStringLiteral("hh:mm:ss")); }

}  // namespace

QString TextoNumeroBr(const QString& decimal) {
  QString digitos;
  int expoente = 0;
  bool negativo = false;
  if (!DecompoeDecimal(decimal, digitos, expoente, negativo)) return decimal;
  if (std::all_of(digitos.cbegin(), digitos.cend(), [](QChar c) { return c == QLatin1Char('0'); }))
    return QStringLiteral("0");  // whatever its sign and power of ten
  // Trailing zeros of the fraction go; leading zeros of the whole part go.
  while (expoente < 0 && digitos.endsWith(QLatin1Char('0'))) {
    digitos.chop(1);
    ++expoente;
  }
  if (expoente > 0) digitos += QString(expoente, QLatin1Char('0'));
  const int casas = expoente < 0 ? -expoente : 0;
  if (digitos.size() <= casas) digitos = QString(casas - digitos.size() + 1, QLatin1Char('0')) + digitos;
  QString inteira = digitos.left(digitos.size() - casas);
  const QString fracao = digitos.right(casas);
  int zeros = 0;
  while (zeros < inteira.size() - 1 && inteira[zeros] == QLatin1Char('0')) ++zeros;
  inteira.remove(0, zeros);
  QString r = inteira;
  if (!fracao.isEmpty()) r += QLatin1Char(',') + fracao;
  return negativo ? QLatin1Char('-') + r : r;
}

QString TextoValor(const QVariant& valor, bool decimal) {
  if (valor.isNull() || !valor.isValid()) return QString();
  switch (valor.typeId()) {
    case QMetaType::QString:
      return decimal ? TextoNumeroBr(valor.toString()) : valor.toString();
    case QMetaType::QDate:
      return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
      return TextoHora(valor.toTime());
    case QMetaType::QDateTime: {
      const QDateTime dt = valor.toDateTime();
      const QString data = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
      return dt.time() == QTime(0, 0) ? data : data + QLatin1Char(' ') + TextoHora(dt.time());
    }
    case QMetaType::Double:
    case QMetaType::Float:
      return TextoDouble(valor.toDouble());
    case QMetaType::Bool:
      return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
      return QString::fromLatin1(valor.toByteArray());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::Long:
      return QString::number(valor.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
      return QString::number(valor.toULongLong());
    default:
      return valor.toString();
  }
}
