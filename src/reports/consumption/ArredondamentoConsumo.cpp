#include "reports/consumption/ArredondamentoConsumo.h"

#include <cstdlib>

namespace zov::reports {

Decimal SomaArredondada(Decimal soma, Decimal parcela) {
    return (soma + parcela).roundHalfEven(3);
}

Decimal AjusteCentavo(Decimal valor) {
    // raw() counts ten-thousandths: three decimals exactly means no fourth decimal and a third
    // decimal that is not zero.
    const std::int64_t bruto = std::llabs(valor.raw());
    if (bruto % 10 != 0)
        return valor;
    const std::int64_t terceira = (bruto / 10) % 10;
    if (terceira >= 6)
        return valor + Decimal::fromRaw(100);
    return valor;
}

} // namespace zov::reports
