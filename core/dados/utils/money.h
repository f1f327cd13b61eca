#pragma once
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <stdexcept>

// An amount that Money cannot hold (beyond ±922.337.203.685.477,5807).
class EstouroMoney : public std::overflow_error {
 public:
  EstouroMoney();
};

// Fixed-point amount with four decimal places, the system's currency type.
// Never carried in a double: values come from the database as exact text and
// from the user as Brazilian text ("1.234,56"). Every operation whose result
// Money cannot hold throws EstouroMoney instead of giving a wrong figure.
class Money {
 public:
  static constexpr int64_t kEscala = 10000;
  // The largest amount, in units; the smallest is its negative.
  static constexpr int64_t kMaximo = INT64_MAX;

  constexpr Money() = default;
  static constexpr Money fromUnits(int64_t unidades) { Money m; m.u_ = unidades; return m; }
  static Money fromInt(int64_t inteiro);
  // A double rounded to four decimals (half away from zero).
  static Money fromDouble(double valor);

  // "1234.5678", "-0.5", "12" (database and C form). Extra decimals are rounded
  // half away from zero. ok is false for anything else, and for an amount
  // Money cannot hold.
  static Money parse(const QString& texto, bool* ok = nullptr);
  // Brazilian form: "1.234,56", "1234,5", "-12": ASCII digits, "," and "."
  // and a leading sign only (blanks around are ignored). ok is false for anything else.
  static Money parseBr(const QString& texto, bool* ok = nullptr);
  // From a database value: text (exact numerics), integers, or a double as a
  // last resort. Null reads as 0. With ok, a value Money cannot read or hold
  // sets it false and gives 0.
  static Money fromVariant(const QVariant& v, bool* ok = nullptr);

  constexpr int64_t units() const { return u_; }
  double toDouble() const { return double(u_) / kEscala; }
  // Whole part, truncated toward zero.
  int64_t toInt() const { return u_ / kEscala; }
  bool isZero() const { return u_ == 0; }

  // "1234.5678": exact text for binding to a NUMERIC parameter.
  QString toSql() const;
  // Brazilian display with the given decimals and thousands separators ("1.234,56").
  QString toBr(int decimais = 2, bool milhares = true) const;
  // Rounds to the given number of decimals (half away from zero).
  Money round(int decimais) const;

  Money operator+(Money o) const;
  Money operator-(Money o) const;
  Money operator-() const;
  Money& operator+=(Money o) { return *this = *this + o; }
  Money& operator-=(Money o) { return *this = *this - o; }
  Money operator*(int64_t n) const;
  // Product of two amounts, rounded to four decimals.
  Money mul(Money o) const;
  auto operator<=>(const Money&) const = default;

 private:
  int64_t u_ = 0;
};

Q_DECLARE_METATYPE(Money)
