#include "bench/EntradaBench.h"

namespace zov::bench {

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
