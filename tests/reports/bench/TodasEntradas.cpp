/*
 * Joins the report families' benchmark entries into one list, family by family, and picks the
 * unit's year.
 */
#include "bench/EntradaBench.h"

#include "core/base/Relogio.h"
#include "output/CorpoConsulta.h"

namespace zov::bench {

int AnoDaUnidade() {
    const int ano = output::CampoEntidade(QStringLiteral("Exercicio")).toInt();
    // toInt gives 0 for empty or non-numeric text, so the current year stands in.
    return ano > 0 ? ano : core::Hoje().year();
}

EntradasBench TodasEntradas() {
    EntradasBench todas;
    for (auto familia : {&BenchListas, &BenchRequisicoes, &BenchViagens, &BenchConsumo, &BenchAbastecimento,
                         &BenchVeiculos}) {
        auto entradas = familia();
        todas.insert(todas.end(), entradas.begin(), entradas.end());
    }
    return todas;
}

} // namespace zov::bench
