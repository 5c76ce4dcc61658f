#include "engine/ArredondamentoDecimal.h"

#include <limits>
#include <stdexcept>

namespace zov {

namespace {

__extension__ using i128 = __int128;

// numerador / denominador (denominador above 0) rounded half to even to a whole number.
i128 DivideMeioAoPar(i128 numerador, i128 denominador) {
    const i128 modulo = numerador < 0 ? -numerador : numerador;
    i128 q = modulo / denominador;
    const i128 resto = modulo % denominador;
    if (resto * 2 > denominador || (resto * 2 == denominador && q % 2 != 0)) ++q;
    return numerador < 0 ? -q : q;
}

Decimal Estreita(i128 bruto) {
    if (bruto > std::numeric_limits<std::int64_t>::max() || bruto < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("Decimal fora do intervalo");
    return Decimal::fromRaw(static_cast<std::int64_t>(bruto));
}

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
    const i128 produto = i128(quantidade.raw()) * preco.raw();
    return Estreita(DivideMeioAoPar(produto, i128(Decimal::kEscala) * passo) * passo);
}

Decimal dividedRoundHalfEven(Decimal dividendo, Decimal divisor, int casas) {
    const std::int64_t passo = Passo(casas);
    if (divisor.raw() == 0) throw std::domain_error("divisão por zero");
    // Both count ten-thousandths, so their raw quotient is the pure number; the result counts steps
    // of passo ten-thousandths: dividendo * 10^4 / (divisor * passo) of them.
    i128 numerador = i128(dividendo.raw()) * Decimal::kEscala;
    i128 denominador = i128(divisor.raw()) * passo;
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    return Estreita(DivideMeioAoPar(numerador, denominador) * passo);
}

Decimal roundTowardZero(Decimal valor, int casas) {
    const std::int64_t passo = Passo(casas);
    return Decimal::fromRaw(valor.raw() / passo * passo); // integer division truncates toward zero
}

} // namespace zov
