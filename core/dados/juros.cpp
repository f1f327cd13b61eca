#include "core/dados/juros.h"

#include "core/dados/datamodules.h"
#include "core/dados/db/database.h"
#include "core/dados/sessao.h"

namespace {

// Rounds a quotient of integers to the nearest, halves to even.
int64_t DivideParaPar(__int128 numerador, __int128 denominador) {
  if (denominador < 0) {
    numerador = -numerador;
    denominador = -denominador;
  }
  __int128 q = numerador / denominador;
  __int128 r = numerador % denominador;
  if (r < 0) {
    r += denominador;
    --q;
  }
  if (2 * r > denominador || (2 * r == denominador && (q & 1))) ++q;
  return static_cast<int64_t>(q);
}

Money Divide(Money a, int64_t divisor) { return Money::fromUnits(DivideParaPar(a.units(), divisor)); }

Money Multiplica(Money a, Money b) {
  return Money::fromUnits(DivideParaPar(static_cast<__int128>(a.units()) * b.units(), Money::kEscala));
}

}  // namespace

Money CalcJuros(Money valor, Money dias) {
  if (dias.units() <= 0) return Money();
  const std::optional<Row> juros = SessaoAtual().db().selectOne(QStringLiteral("SELECT FIRST 1 TAXA FROM JUROS"));
  if (!juros) return Money();
  const Money diaria = Divide(Divide(juros->money(QStringLiteral("TAXA")), 100), 30);
  const bool simples = dmDataSets && dmDataSets->ConfigInt(QStringLiteral("FIN_JUROSSIMPLES")) != 0;
  if (simples) return Multiplica(Multiplica(valor, diaria), dias);
  // Whole days counted upward: a started day pays a full day.
  const int64_t diasInteiros = (dias.units() + Money::kEscala - 1) / Money::kEscala;
  return Multiplica(valor, diaria) * diasInteiros;
}
