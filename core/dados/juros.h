#pragma once
#include "core/dados/utils/money.h"

// Interest on an amount for a number of days, from the monthly rate in
// JUROS.TAXA (percent, first row) read on the main connection. When the
// company configuration's FIN_JUROSSIMPLES is not 0: amount × daily rate ×
// days; otherwise one day's interest for each started day. Every division
// and product is rounded to four decimals, halves to even. 0 for days not
// above 0 or without a rate. A database error reaches the caller (DbError).
Money CalcJuros(Money valor, Money dias);
