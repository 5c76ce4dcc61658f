#include "postings/combustivel/PlanoVeiculo.h"

#include "engine/ArredondamentoDecimal.h"
#include "postings/combustivel/PlanoDistribuicao.h"

#include <algorithm>
#include <stdexcept>

namespace zov::lancamentos {

std::vector<Decimal> Reparte(Decimal total, int partes, int casas) {
    if (partes < 1 || total < Decimal(0)) throw std::invalid_argument("repartição sem partes ou de total negativo");
    std::int64_t unidade = 1; // one unit of the last place, in ten-thousandths
    for (int i = casas; i < Decimal::kCasas; ++i) unidade *= 10;
    const std::int64_t unidades = total.roundHalfEven(casas).raw() / unidade;
    const std::int64_t base = unidades / partes;
    const std::int64_t maiores = unidades % partes;
    std::vector<Decimal> parte(static_cast<std::size_t>(partes), Decimal::fromRaw(base * unidade));
    for (std::int64_t i = partes - maiores; i < partes; ++i)
        parte[static_cast<std::size_t>(i)] = Decimal::fromRaw((base + 1) * unidade);
    return parte;
}

PlanoVeiculo PlanejaVeiculo(Decimal litros, int tanque, Decimal preco, QDate inicio) {
    if (tanque < 1) throw std::invalid_argument("tanque sem capacidade");
    const int dias = inicio.daysInMonth();
    PlanoVeiculo plano;
    Decimal colocados = litros.roundHalfEven(3);
    int n = PlanoDistribuicao::Abastecimentos(colocados.toDouble(), tanque);
    if (n > dias) {
        // One fill-up a day: of a tank-full at most, so a share above a tank-full a day does not fit.
        n = dias;
        const Decimal capacidade = Decimal(tanque) * Decimal(dias);
        if (colocados > capacidade) {
            plano.litrosNaoPlanejados = colocados - capacidade;
            colocados = capacidade;
        }
    }
    // The usual spacing, closed up where the month is too short for it (February).
    const int passo = n > 1 ? std::clamp((dias - 1) / (n - 1), 1, PlanoDistribuicao::Passo(n)) : 1;
    const std::vector<Decimal> quantidades = Reparte(colocados, n, 3);
    for (int k = 0; k < n; ++k) {
        const Decimal q = quantidades[static_cast<std::size_t>(k)];
        plano.abastecimentos.push_back({inicio.addDays(qint64(k) * passo), q, timesRoundHalfEven(q, preco, 2)});
    }
    return plano;
}

} // namespace zov::lancamentos
