#pragma once
#include <QDate>
#include <QString>

#include "core/dados/utils/money.h"

// Numbers and dates written out in Portuguese words (upper case, no accents,
// for the amounts; month names as written in letters).

// The words of a group of three digits ("115": "CENTO E QUINZE"); an empty
// text for "000" or a text that is not one to three digits.
QString CentenaExtenso(const QString& tresDigitos);

// The amount in words, rounded to cents, without its sign ("1500,50": "UM MIL,
// QUINHENTOS REAIS E CINQUENTA CENTAVOS"); 0 gives "ZERO". With moeda false
// the words REAL, REAIS, CENTAVO and CENTAVOS are left out. Throws
// std::out_of_range for a trillion or more.
QString ValorExtenso(Money valor, bool moeda = true);
// The same for a floating-point amount (rounded to four decimals first); the
// same error for a trillion or more, and for a value that is not finite.
QString ValorExtenso(double valor, bool moeda = true);

// "5 de Março de 2026"; an empty text for an invalid date.
QString DataExtenso(const QDate& data);

// The month's name, or its first three letters when abrevia is not 0; an empty
// text outside 1 to 12.
QString NomeMes(int mes, int abrevia = 0);
