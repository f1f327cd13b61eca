#include "core/dados/rateio.h"

#include <stdexcept>

namespace {

// n ÷ d rounded to the nearest whole number, ties to even.
int64_t DivisaoParInteira(__int128 n, __int128 d) {
  if (d == 0) throw std::domain_error("Divisão por zero.");
  if (d < 0) {
    n = -n;
    d = -d;
  }
  __int128 q = n / d;
  __int128 r = n % d;
  if (r < 0) {  // floor division, so that the remainder lies in [0, d)
    q -= 1;
    r += d;
  }
  const __int128 dobro = 2 * r;
  if (dobro > d || (dobro == d && (q % 2 != 0))) q += 1;
  if (q > Money::kMaximo || q < -static_cast<__int128>(Money::kMaximo)) throw EstouroMoney();
  return static_cast<int64_t>(q);
}

}  // namespace

Money RateiaPar(Money valor, Money parte, Money todo) {
  // In units of 0.0001: (v/E) / (t/E) × (p/E) × E = v × p / t.
  return Money::fromUnits(DivisaoParInteira(static_cast<__int128>(valor.units()) * parte.units(), todo.units()));
}

Money DividePar(Money a, Money b) {
  return Money::fromUnits(DivisaoParInteira(static_cast<__int128>(a.units()) * Money::kEscala, b.units()));
}
