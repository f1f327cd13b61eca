#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

#include "core/dados/utils/erromensagem.h"
#include "core/dados/utils/money.h"

// Values of report expressions. A value is a QVariant holding text, a number
// (Money when exact, double when a floating-point value took part), a date,
// a date and time, a time or a boolean; an empty QVariant is null.
// Every text the reports show is Brazilian: "1.234,56", dd/mm/yyyy.
namespace rel {

// The title of every message of a report that failed.
inline const QString kTituloErroRelatorio = QStringLiteral("ERRO NO RELATÓRIO");

// A report failure with a Portuguese text that names the template and the place;
// the detail carries the expression or the database's own words.
class ErroRelatorio : public ErroComMensagem {
 public:
  explicit ErroRelatorio(const QString& texto, QString detalhe = QString())
      : ErroComMensagem(texto, kTituloErroRelatorio, std::move(detalhe)) {}
};

// A number: exact (four decimals) unless real is set.
struct Numero {
  bool real = false;
  Money exato;
  double d = 0;
  double toDouble() const { return real ? d : exato.toDouble(); }
  QVariant variant() const;
};

// The number a value stands for: integers, Money, doubles, booleans, and texts
// that hold a number in C form ("12", "-3.5"). Null and other values give nullopt.
// An integer beyond the range of Money is taken as a floating-point number.
std::optional<Numero> ComoNumero(const QVariant& v);
// The whole part of a number (truncated toward zero); throws ErroRelatorio
// naming oQue when it is not finite or lies beyond ±922.337.203.685.477.
qint64 ParteInteira(const Numero& n, const QString& oQue);
// soma += n, exact while both are; throws ErroRelatorio when the sum cannot be held.
void Acumula(Numero& soma, const Numero& n);
bool EhNumero(const QVariant& v);  // a number type (not a text that looks like one)
bool EhTexto(const QVariant& v);
bool EhData(const QVariant& v);    // QDate or QDateTime
// The date a value stands for: a date, the date of a date and time, a day
// number (0 = 30/12/1899, as date values count in the templates' functions) or a
// text "dd/mm/yyyy" or "yyyy-mm-dd", from 01/01/0001 to 31/12/9999; nullopt for
// anything else, a null date included.
std::optional<QDate> ComoData(const QVariant& v);
bool ComoLogico(const QVariant& v);

// The text a value shows with no display format: Brazilian numbers without
// thousands separators ("1234,5"), dates dd/mm/yyyy, times hh:mm:ss.
QString TextoPadrao(const QVariant& v);
// FormatFloat-style pattern ("#,##0.00", "0.000", "#,##0.00;(#,##0.00);-")
// written the Brazilian way: "." between thousands, "," before decimals.
QString FormataNumero(const QString& formato, const Numero& n);
// FormatDateTime-style pattern: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss,
// text in quotes kept; Portuguese month and day names. A null or invalid date
// gives an empty text.
QString FormataDataHora(const QString& formato, const QVariant& v);

// Arithmetic and comparison of two values; throw ErroRelatorio (text only, the
// caller adds the place) when the operands do not fit the operator or the
// result cannot be held. A date with a null date gives null.
QVariant Soma(const QVariant& a, const QVariant& b);
QVariant Subtrai(const QVariant& a, const QVariant& b);
QVariant Multiplica(const QVariant& a, const QVariant& b);
QVariant Divide(const QVariant& a, const QVariant& b);
// -1, 0 or 1.
int Compara(const QVariant& a, const QVariant& b);

}  // namespace rel
