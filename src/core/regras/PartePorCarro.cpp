/*
 * Leaves the split to the engine's half-even division: 10 over 3 at 3 places gives 3.333.
 */
#include "core/regras/PartePorCarro.h"

#include "engine/ArredondamentoDecimal.h"

namespace zov::core {

Decimal PartePorCarro(Decimal total, Decimal carros, int casas) {
    return dividedRoundHalfEven(total, carros, casas);
}

} // namespace zov::core
