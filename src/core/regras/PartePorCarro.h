#pragma once

#include "engine/Decimal.h"

// The share of one vehicle in a monthly fuel distribution, as the distribution window proposes it and
// as every other writer of "Distribui" (the municipality generator) stores it: one rounding rule for
// litres and for money.
namespace zov::core {

inline constexpr int kCasasLitroCarro = 3; // litres to the thousandth
inline constexpr int kCasasValorCarro = 2; // money to the cent

// total / carros rounded once, half to even, to `casas` places from the exact quotient
// (dividedRoundHalfEven); carros above 0.
Decimal PartePorCarro(Decimal total, Decimal carros, int casas);

} // namespace zov::core
