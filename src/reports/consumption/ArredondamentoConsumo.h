#pragma once

#include "engine/Decimal.h"

#include <QVariant>

namespace zov::reports {

// The published arithmetic of the consumption statements.

// A running sum of values: each addition is rounded to three decimals, ties to even, as the
// statements add fuel values item by item.
Decimal SomaArredondada(Decimal soma, Decimal parcela);

// The cent rule of the fuel values: a value with exactly three decimals whose third decimal is 6 to
// 9 is raised by 0.01 before it is printed and added to the totals (the two-decimal masks cut the
// third decimal, so 12.346 prints 12,35 and 12.345 prints 12,34).
Decimal AjusteCentavo(Decimal valor);


} // namespace zov::reports
