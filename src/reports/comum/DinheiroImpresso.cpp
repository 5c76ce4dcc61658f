/*
 * Cuts money to two decimals toward zero: 10.239 gives 10.23, -10.239 gives -10.23.
 */
#include "reports/comum/DinheiroImpresso.h"

#include "engine/ArredondamentoDecimal.h"

namespace zov::reports {

Decimal DinheiroImpresso(Decimal valor) {
    return roundTowardZero(valor, 2);
}

} // namespace zov::reports
