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

// The money value as the statements' two-decimal masks print it: cut to the cent (the masks cut,
// never round). A figure worked from printed figures (a net value: the printed total less the
// printed discount) is worked from these, so that the page adds up.
Decimal DinheiroImpresso(Decimal valor);


} // namespace zov::reports
