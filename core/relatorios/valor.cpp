#include "core/relatorios/valor.h"

#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <cmath>

#include "core/dados/utils/extenso.h"

namespace rel {
namespace {

const QStringList kDias = {QStringLiteral("segunda-feira"), QStringLiteral("terça-feira"), QStringLiteral("quarta-feira"),
                           QStringLiteral("quinta-feira"),  QStringLiteral("sexta-feira"), QStringLiteral("sábado"),
                           QStringLiteral("domingo")};

// The dates a report handles: 01/01/0001 to 31/12/9999.
const QDate kPrimeiraData(1, 1, 1), kUltimaData(9999, 12, 31);

bool DataValida(const QDate& d) { return d.isValid() && d >= kPrimeiraData && d <= kUltimaData; }

// A date moved by a number of days (its floor); nullopt outside the dates a report handles.
std::optional<QDate> MaisDias(const QDate& d, double dias) {
  const double inteiros = std::floor(dias);
  if (!DataValida(d) || !(std::fabs(inteiros) <= 4e6)) return std::nullopt;
  const QDate r = d.addDays(qint64(inteiros));
  return DataValida(r) ? std::optional<QDate>(r) : std::nullopt;
}

QDate SomaDias(const QDate& d, double dias) {
  const auto r = MaisDias(d, dias);
  if (!r) throw ErroRelatorio(QStringLiteral("data fora do intervalo de 01/01/0001 a 31/12/9999"));
  return *r;
}

bool DataNula(const QVariant& v) { return EhData(v) && (v.isNull() || !ComoData(v)); }

// More decimal places than a double carries print as zeros.
constexpr int kDecimaisReais = 18;

QString Grupos(QString digitos) {
  for (int i = digitos.size() - 3; i > 0; i -= 3) digitos.insert(i, QLatin1Char('.'));
  return digitos;
}

// Integer and fraction digits of |n| rounded (half away from zero) to the given decimals.
std::pair<QString, QString> Digitos(const Numero& n, int decimais) {
  QString t;
  if (!n.real) {
    t = n.exato.toBr(std::min(decimais, 4), false).replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.startsWith(QLatin1Char('-'))) t.remove(0, 1);
  } else {
    const int casas = std::min(decimais, kDecimaisReais);
    const double f = std::pow(10.0, casas);
    double x = std::fabs(n.d);
    if (std::isfinite(x * f)) x = std::round(x * f) / f;
    t = QString::number(x, 'f', casas);
  }
  const int ponto = t.indexOf(QLatin1Char('.'));
  QString inteiro = ponto < 0 ? t : t.left(ponto), frac = ponto < 0 ? QString() : t.mid(ponto + 1);
  return {inteiro, frac.leftJustified(decimais, QLatin1Char('0'))};
}

bool Negativo(const Numero& n) { return n.real ? n.d < 0 : n.exato < Money(); }

// One section of a numeric pattern applied to |n|.
QString AplicaSecao(const QString& secao, const Numero& n) {
  QString prefixo, sufixo;
  int zerosInt = 0, zerosDec = 0, cerquilhasDec = 0;
  bool milhares = false, decimal = false, viuDigito = false;
  for (int i = 0; i < secao.size(); ++i) {
    const QChar c = secao.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      const int fim = secao.indexOf(c, i + 1);
      const QString lit = secao.mid(i + 1, (fim < 0 ? secao.size() : fim) - i - 1);
      (viuDigito ? sufixo : prefixo) += lit;
      i = fim < 0 ? secao.size() : fim;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      viuDigito = true;
      if (!sufixo.isEmpty()) continue;  // text between digit places is not kept
      if (decimal) (c == QLatin1Char('0') ? zerosDec : cerquilhasDec)++;
      else if (c == QLatin1Char('0')) ++zerosInt;
    } else if (c == QLatin1Char(',') && !decimal) {
      milhares = true;
    } else if (c == QLatin1Char('.') && !decimal) {
      decimal = true;
    } else {
      (viuDigito ? sufixo : prefixo) += c;
    }
  }
  auto [inteiro, frac] = Digitos(n, zerosDec + cerquilhasDec);
  while (frac.size() > zerosDec && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
  if (inteiro == QLatin1String("0") && zerosInt == 0) inteiro.clear();
  while (inteiro.size() < zerosInt) inteiro.prepend(QLatin1Char('0'));
  if (milhares) inteiro = Grupos(inteiro);
  return prefixo + inteiro + (frac.isEmpty() ? QString() : QStringLiteral(",") + frac) + sufixo;
}

QStringList Secoes(const QString& formato) {
  QStringList r;
  QString atual;
  QChar aspa;
  for (const QChar c : formato) {
    if (!aspa.isNull()) {
      if (c == aspa) aspa = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      aspa = c;
    } else if (c == QLatin1Char(';')) {
      r << atual;
      atual.clear();
      continue;
    }
    atual += c;
  }
  r << atual;
  return r;
}

QString NomeTipo(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QStringLiteral("nulo");
  if (EhTexto(v)) return QStringLiteral("texto");
  if (EhNumero(v)) return QStringLiteral("número");
  if (EhData(v)) return QStringLiteral("data");
  if (v.typeId() == QMetaType::QTime) return QStringLiteral("hora");
  if (v.typeId() == QMetaType::Bool) return QStringLiteral("lógico");
  return QStringLiteral("valor");
}

[[noreturn]] void Incompativel(const char* op, const QVariant& a, const QVariant& b) {
  throw ErroRelatorio(QStringLiteral("não é possível %1 %2 e %3").arg(QLatin1String(op), NomeTipo(a), NomeTipo(b)));
}

[[noreturn]] void ForaDoLimite() { throw ErroRelatorio(QStringLiteral("resultado fora do limite dos números")); }

Numero Opera(const Numero& a, const Numero& b, char op) {
  Numero r;
  if (a.real || b.real) {
    r.real = true;
    r.d = op == '+' ? a.toDouble() + b.toDouble() : op == '-' ? a.toDouble() - b.toDouble() : a.toDouble() * b.toDouble();
    if (!std::isfinite(r.d)) ForaDoLimite();
    return r;
  }
  try {
    r.exato = op == '+' ? a.exato + b.exato : op == '-' ? a.exato - b.exato : a.exato.mul(b.exato);
  } catch (const EstouroMoney& e) {
    throw ErroRelatorio(QString::fromUtf8(e.what()));
  }
  return r;
}

// Both operands as numbers (null counts as 0); nullopt when one is not a number.
std::optional<std::pair<Numero, Numero>> DoisNumeros(const QVariant& a, const QVariant& b) {
  const auto na = a.isNull() ? std::optional<Numero>(Numero{}) : ComoNumero(a);
  const auto nb = b.isNull() ? std::optional<Numero>(Numero{}) : ComoNumero(b);
  if (!na || !nb) return std::nullopt;
  return std::pair{*na, *nb};
}

}  // namespace

QVariant Numero::variant() const { return real ? QVariant(d) : QVariant::fromValue(exato); }

bool EhTexto(const QVariant& v) { return v.typeId() == QMetaType::QString; }

bool EhNumero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return v.userType() == qMetaTypeId<Money>();
  }
}

bool EhData(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

std::optional<Numero> ComoNumero(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  Numero n;
  if (v.userType() == qMetaTypeId<Money>()) {
    n.exato = v.value<Money>();
  } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
    n.real = true;
    n.d = v.toDouble();
  } else if (EhNumero(v)) {
    const qint64 i = v.typeId() == QMetaType::ULongLong && v.toULongLong() > quint64(INT64_MAX) ? INT64_MAX : v.toLongLong();
    if (i > Money::kMaximo / Money::kEscala || i < -Money::kMaximo / Money::kEscala) {
      n.real = true;
      n.d = v.typeId() == QMetaType::ULongLong ? double(v.toULongLong()) : double(i);
    } else {
      n.exato = Money::fromInt(i);
    }
  } else if (v.typeId() == QMetaType::Bool) {
    n.exato = Money::fromInt(v.toBool() ? 1 : 0);
  } else if (EhTexto(v)) {
    bool ok = false;
    const QString t = v.toString().trimmed();
    n.exato = Money::parse(t, &ok);
    if (!ok) return std::nullopt;
  } else {
    return std::nullopt;
  }
  return n;
}

qint64 ParteInteira(const Numero& n, const QString& oQue) {
  if (!n.real) return n.exato.toInt();
  const double t = std::trunc(n.d);
  if (!(std::fabs(t) <= double(Money::kMaximo / Money::kEscala)))
    throw ErroRelatorio(QStringLiteral("%1 fora do limite dos números inteiros: %2").arg(oQue, TextoPadrao(n.variant())));
  return qint64(t);
}

void Acumula(Numero& soma, const Numero& n) { soma = Opera(soma, n, '+'); }

std::optional<QDate> ComoData(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  auto valida = [](const QDate& d) { return DataValida(d) ? std::optional<QDate>(d) : std::nullopt; };
  if (v.typeId() == QMetaType::QDate) return valida(v.toDate());
  if (v.typeId() == QMetaType::QDateTime) return valida(v.toDateTime().date());
  if (EhTexto(v)) {
    const QString t = v.toString().trimmed();
    for (const char* f : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
      const QDate d = QDate::fromString(t, QLatin1String(f));
      if (d.isValid()) return valida(d);
    }
    return std::nullopt;
  }
  if (const auto n = ComoNumero(v)) return MaisDias(QDate(1899, 12, 30), n->toDouble());
  return std::nullopt;
}

bool ComoLogico(const QVariant& v) {
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (const auto n = EhNumero(v) ? ComoNumero(v) : std::nullopt) return n->toDouble() != 0;
  if (EhTexto(v)) return v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
  return false;
}

QString TextoPadrao(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QString();
  if (EhTexto(v)) return v.toString();
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  if (v.typeId() == QMetaType::QTime) return v.toTime().toString(QStringLiteral("hh:mm:ss"));
  if (v.typeId() == QMetaType::QDateTime) {
    const QDateTime dt = v.toDateTime();
    return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                    : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  }
  if (v.typeId() == QMetaType::QByteArray) return QString();
  if (const auto n = ComoNumero(v)) {
    if (n->real) {
      QString t = QString::number(n->d, 'g', 15);
      return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return FormataNumero(QStringLiteral("0.####"), *n);
  }
  return v.toString();
}

QString FormataNumero(const QString& formato, const Numero& n) {
  const QStringList secoes = Secoes(formato);
  const bool negativo = Negativo(n);
  if (secoes.size() > 2 && !secoes[2].isEmpty() && Digitos(n, 4) == std::pair{QStringLiteral("0"), QStringLiteral("0000")})
    return AplicaSecao(secoes[2], n);
  if (negativo && secoes.size() > 1 && !secoes[1].isEmpty()) return AplicaSecao(secoes[1], n);
  const QString t = AplicaSecao(secoes[0], n);
  // A negative amount that rounds to zero shows no sign.
  bool soZeros = true;
  for (const QChar c : t)
    if (c.isDigit() && c != QLatin1Char('0')) soZeros = false;
  return negativo && !soZeros ? QStringLiteral("-") + t : t;
}

QString FormataDataHora(const QString& formato, const QVariant& v) {
  if (v.isNull()) return QString();
  QDateTime dt;
  if (v.typeId() == QMetaType::QDateTime) dt = v.toDateTime();
  else if (v.typeId() == QMetaType::QTime) dt = QDateTime(QDate(1899, 12, 30), v.toTime());
  else if (const auto d = ComoData(v)) dt = QDateTime(*d, QTime(0, 0));
  else return EhData(v) ? QString() : TextoPadrao(v);
  if (!DataValida(dt.date()) || !dt.time().isValid()) return QString();
  const QDate d = dt.date();
  const QTime t = dt.time();
  QString r;
  bool depoisDeHora = false;
  for (int i = 0; i < formato.size();) {
    const QChar c = formato.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      const int fim = formato.indexOf(c, i + 1);
      r += formato.mid(i + 1, (fim < 0 ? formato.size() : fim) - i - 1);
      i = fim < 0 ? formato.size() : fim + 1;
      continue;
    }
    const QChar l = c.toLower();
    int n = 1;
    while (i + n < formato.size() && formato.at(i + n).toLower() == l) ++n;
    auto dois = [](int x) { return QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0')); };
    if (l == QLatin1Char('y')) {
      r += n <= 2 ? dois(d.year() % 100) : QString::number(d.year());
    } else if (l == QLatin1Char('m') && depoisDeHora && n <= 2) {
      r += n == 1 ? QString::number(t.minute()) : dois(t.minute());
    } else if (l == QLatin1Char('m')) {
      r += n == 1 ? QString::number(d.month()) : n == 2 ? dois(d.month()) : ::NomeMes(d.month(), n == 3).toLower();
    } else if (l == QLatin1Char('d')) {
      r += n == 1 ? QString::number(d.day()) : n == 2 ? dois(d.day()) : n == 3 ? kDias[d.dayOfWeek() - 1].left(3) : kDias[d.dayOfWeek() - 1];
    } else if (l == QLatin1Char('h')) {
      r += n == 1 ? QString::number(t.hour()) : dois(t.hour());
    } else if (l == QLatin1Char('n')) {
      r += n == 1 ? QString::number(t.minute()) : dois(t.minute());
    } else if (l == QLatin1Char('s')) {
      r += n == 1 ? QString::number(t.second()) : dois(t.second());
    } else if (l == QLatin1Char('z')) {
      r += QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
    } else {
      r += formato.mid(i, n);
    }
    depoisDeHora = l == QLatin1Char('h') || (depoisDeHora && !l.isLetter());
    i += n;
  }
  return r;
}

QVariant Soma(const QVariant& a, const QVariant& b) {
  if (DataNula(a) || DataNula(b)) return QVariant();
  if (a.isNull()) return b;
  if (b.isNull()) return a;
  if (EhTexto(a) && EhTexto(b)) return a.toString() + b.toString();
  if (EhData(a) || EhData(b)) {
    const QVariant& data = EhData(a) ? a : b;
    const auto n = ComoNumero(EhData(a) ? b : a);
    if (!n || EhData(EhData(a) ? b : a)) Incompativel("somar", a, b);
    return SomaDias(*ComoData(data), n->toDouble());
  }
  if (const auto nn = DoisNumeros(a, b)) return Opera(nn->first, nn->second, '+').variant();
  if (EhTexto(a) || EhTexto(b)) return TextoPadrao(a) + TextoPadrao(b);
  Incompativel("somar", a, b);
}

QVariant Subtrai(const QVariant& a, const QVariant& b) {
  if (DataNula(a) || DataNula(b)) return QVariant();
  if (EhData(a) && EhData(b)) return QVariant::fromValue(Money::fromInt(ComoData(b)->daysTo(*ComoData(a))));
  if (EhData(a)) {
    const auto n = ComoNumero(b);
    if (!n) Incompativel("subtrair", a, b);
    return SomaDias(*ComoData(a), -std::floor(n->toDouble()));
  }
  const auto nn = DoisNumeros(a, b);
  if (!nn) Incompativel("subtrair", a, b);
  return Opera(nn->first, nn->second, '-').variant();
}

QVariant Multiplica(const QVariant& a, const QVariant& b) {
  const auto nn = DoisNumeros(a, b);
  if (!nn) Incompativel("multiplicar", a, b);
  return Opera(nn->first, nn->second, '*').variant();
}

QVariant Divide(const QVariant& a, const QVariant& b) {
  const auto nn = DoisNumeros(a, b);
  if (!nn) Incompativel("dividir", a, b);
  if (nn->second.toDouble() == 0) throw ErroRelatorio(QStringLiteral("divisão por zero"));
  const double r = nn->first.toDouble() / nn->second.toDouble();
  if (!std::isfinite(r)) ForaDoLimite();
  return r;
}

int Compara(const QVariant& a, const QVariant& b) {
  auto sinal = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  if (a.isNull() && b.isNull()) return 0;
  if (EhData(a) || EhData(b)) {
    const auto da = ComoData(a), db = ComoData(b);
    if (!da || !db) return a.isNull() ? -1 : (b.isNull() ? 1 : sinal(TextoPadrao(a), TextoPadrao(b)));
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
      return sinal(a.toDateTime(), b.toDateTime());
    return sinal(*da, *db);
  }
  if (EhTexto(a) && EhTexto(b)) return sinal(a.toString(), b.toString());
  if (EhTexto(a) && b.isNull()) return sinal(a.toString(), QString());
  if (a.isNull() && EhTexto(b)) return sinal(QString(), b.toString());
  if (const auto nn = DoisNumeros(a, b)) {
    if (nn->first.real || nn->second.real) return sinal(nn->first.toDouble(), nn->second.toDouble());
    return sinal(nn->first.exato, nn->second.exato);
  }
  return sinal(TextoPadrao(a), TextoPadrao(b));
}

}  // namespace rel
