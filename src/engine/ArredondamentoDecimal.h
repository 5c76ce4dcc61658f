#pragma once

#include "engine/Decimal.h"

namespace zov {

// Roundings of the decimal type that work on more places than it keeps.

// The product of a quantity and a price rounded once, half to even, to `casas` places (0 to 4)
// from the exact product (eight places): rounding the product to four places first would round
// some halves twice (46,541 x 4,39 = 204,31499 must give 204,31). Every quantity x price to the
// cent (fill-up items, bulk corrections, the municipality generator) goes through it.
// A result out of range throws std::overflow_error; `casas` out of 0..4 std::invalid_argument.
Decimal timesRoundHalfEven(Decimal quantidade, Decimal preco, int casas);

// The quotient rounded once, half to even, to `casas` places (0 to 4) from the exact quotient:
// dividing to four places first would round some halves twice (25.448,648 / 15 = 1.696,57653...
// must give 1.696,577, not 1.696,5765 and then 1.696,576). A share per vehicle of a month's litres
// or money goes through it. A zero divisor throws std::domain_error, a result out of range
// std::overflow_error, `casas` out of 0..4 std::invalid_argument.
Decimal dividedRoundHalfEven(Decimal dividendo, Decimal divisor, int casas);

// The value cut to `casas` places (0 to 4), toward zero: what a display mask with fewer places
// shows. `casas` out of 0..4 throws std::invalid_argument.
Decimal roundTowardZero(Decimal valor, int casas);

} // namespace zov
