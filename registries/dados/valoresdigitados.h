#pragma once
#include <QString>

#include "core/dados/utils/money.h"

// Numbers typed in the registries' own entry edits (amounts of split lines,
// partners' shares, codes), read the way those edits always read them.

// An amount typed with a decimal comma ("1.234,56": every dot dropped); 0
// when it is empty or not a number.
Money ValorDigitado(const QString& texto);
// A whole number typed, or padrao when it is not one.
int CodigoDigitado(const QString& texto, int padrao);
