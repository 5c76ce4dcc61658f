#pragma once

#include "engine/Decimal.h"

namespace zov::reports {

// The money value as the statements' two-decimal masks print it: cut to the cent (the masks cut,
// never round). A figure worked from printed figures (a net value: the printed total less the
// printed discount) is worked from these, so that the page adds up.
Decimal DinheiroImpresso(Decimal valor);

} // namespace zov::reports
