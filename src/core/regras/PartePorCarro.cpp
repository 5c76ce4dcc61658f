#include "core/regras/PartePorCarro.h"

namespace zov::core {

Decimal PartePorCarro(Decimal total, Decimal carros, int casas) {
    return (total / carros).roundHalfEven(casas);
}

} // namespace zov::core
