#pragma once
#include "core/dados/utils/money.h"

// Shares of amounts as the documents compute them: the exact quotient,
// rounded to four decimals with ties to even (Money's own rounding keeps
// half away from zero). A zero divisor throws std::domain_error; a result
// Money cannot hold, EstouroMoney.

// (valor ÷ todo) × parte: a line's amount prorated to part of its quantity.
Money RateiaPar(Money valor, Money parte, Money todo);
// a ÷ b.
Money DividePar(Money a, Money b);
