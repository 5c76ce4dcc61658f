#include "postings/combustivel/PlanoVeiculo.h"

#include "postings/combustivel/PlanoDistribuicao.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace zov::lancamentos {

namespace {
// GCC's 128-bit integer, which ISO C++ lacks (__extension__: no pedantic warning).
__extension__ using i128 = __int128;
} // namespace

std::vector<Decimal> Reparte(Decimal total, const std::vector<Decimal>& pesos, int casas) {
    if (pesos.empty() || total < Decimal(0)) throw std::invalid_argument("repartição sem partes ou de total negativo");
    if (std::any_of(pesos.begin(), pesos.end(), [](Decimal p) { return p < Decimal(0); }))
        throw std::invalid_argument("repartição por peso negativo");
    if (std::all_of(pesos.begin(), pesos.end(), [](Decimal p) { return p == Decimal(0); }))
        return Reparte(total, std::vector<Decimal>(pesos.size(), Decimal(1)), casas);
    std::int64_t unidade = 1; // one unit of the last place, in ten-thousandths
    for (int i = casas; i < Decimal::kCasas; ++i) unidade *= 10;
    const std::int64_t unidades = total.roundHalfEven(casas).raw() / unidade;
    // On 128 bits: the units of a total times a weight leave the 64-bit range.
    i128 soma = 0;
    for (Decimal p : pesos) soma += p.raw();
    std::vector<std::int64_t> partes(pesos.size());
    std::vector<i128> cortes(pesos.size());
    std::int64_t sobra = unidades;
    for (std::size_t i = 0; i < pesos.size(); ++i) {
        const i128 exato = static_cast<i128>(unidades) * pesos[i].raw();
        partes[i] = static_cast<std::int64_t>(exato / soma);
        cortes[i] = exato % soma;
        sobra -= partes[i];
    }
    std::vector<std::size_t> ordem(pesos.size());
    std::iota(ordem.begin(), ordem.end(), std::size_t{0});
    std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) {
        return cortes[a] != cortes[b] ? cortes[a] > cortes[b] : a > b;
    });
    for (std::int64_t k = 0; k < sobra; ++k) ++partes[ordem[static_cast<std::size_t>(k)]];
    std::vector<Decimal> resultado;
    resultado.reserve(partes.size());
    for (std::int64_t p : partes) resultado.push_back(Decimal::fromRaw(p * unidade));
    return resultado;
}

std::vector<Decimal> Reparte(Decimal total, int partes, int casas) {
    if (partes < 1) throw std::invalid_argument("repartição sem partes ou de total negativo");
    return Reparte(total, std::vector<Decimal>(static_cast<std::size_t>(partes), Decimal(1)), casas);
}

PlanoVeiculo PlanejaVeiculo(Decimal litros, Decimal valor, int tanque, QDate inicio) {
    if (tanque < 1) throw std::invalid_argument("tanque sem capacidade");
    const int dias = inicio.daysInMonth();
    PlanoVeiculo plano;
    Decimal colocados = litros.roundHalfEven(3);
    Decimal dinheiro = valor.roundHalfEven(2);
    int n = PlanoDistribuicao::Abastecimentos(colocados.toDouble(), tanque);
    if (n > dias) {
        // One fill-up a day: of a tank-full at most, so a share above a tank-full a day does not fit.
        n = dias;
        const Decimal capacidade = Decimal(tanque) * Decimal(dias);
        if (colocados > capacidade) {
            plano.litrosNaoPlanejados = colocados - capacidade;
            // The money of the litres left out is left out with them.
            dinheiro = Reparte(dinheiro, {capacidade, plano.litrosNaoPlanejados}, 2).front();
            colocados = capacidade;
        }
    }
    // The usual spacing, closed up where the month is too short for it (February).
    const int passo = n > 1 ? std::clamp((dias - 1) / (n - 1), 1, PlanoDistribuicao::Passo(n)) : 1;
    const std::vector<Decimal> quantidades = Reparte(colocados, n, 3);
    const std::vector<Decimal> valores = Reparte(dinheiro, quantidades, 2);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        plano.abastecimentos.push_back({inicio.addDays(qint64(k) * passo), quantidades[i], valores[i]});
    }
    return plano;
}

} // namespace zov::lancamentos
