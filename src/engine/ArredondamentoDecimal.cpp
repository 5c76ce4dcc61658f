#include "engine/ArredondamentoDecimal.h"

#include <limits>
#include <stdexcept>

namespace zov {

namespace {

__extension__ using i128 = __int128;

std::int64_t Passo(int casas) {
    if (casas < 0 || casas > Decimal::kCasas) throw std::invalid_argument("casas decimais fora de 0..4");
    std::int64_t passo = 1;
    for (int i = casas; i < Decimal::kCasas; ++i)
        passo *= 10;
    return passo;
}

} // namespace

Decimal timesRoundHalfEven(Decimal quantidade, Decimal preco, int casas) {
    // Both factors count ten-thousandths: the product counts 10^-8, the result's step is
    // 10^(8 - casas) of it.
    const std::int64_t passo = Passo(casas);
    const i128 divisor = i128(Decimal::kEscala) * passo;
    const i128 produto = i128(quantidade.raw()) * preco.raw();
    const i128 modulo = produto < 0 ? -produto : produto;
    i128 q = modulo / divisor;
    const i128 resto = modulo % divisor;
    if (resto * 2 > divisor || (resto * 2 == divisor && q % 2 != 0)) ++q;
    const i128 bruto = (produto < 0 ? -q : q) * passo;
    if (bruto > std::numeric_limits<std::int64_t>::max() || bruto < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("Decimal fora do intervalo");
    return Decimal::fromRaw(static_cast<std::int64_t>(bruto));
}

Decimal roundTowardZero(Decimal valor, int casas) {
    const std::int64_t passo = Passo(casas);
    return Decimal::fromRaw(valor.raw() / passo * passo); // integer division truncates toward zero
}

} // namespace zov
