#include "bench/EntradaBench.h"

#include "reports/comum/CorpoLista.h"
#include "reports/lists/CorpoTroca.h"
#include "reports/lists/ListasCadastro.h"

namespace zov::bench {

EntradasBench BenchListas() {
    using reports::CorpoLista;
    return {
        {QStringLiteral("frmRel00328"), QStringLiteral("Todas as secretarias"),
         [] { return std::make_unique<CorpoLista>(reports::ListaSecretarias()); }},
        {QStringLiteral("frmRel00334"), QStringLiteral("Todos os combustíveis e lubrificantes"),
         [] { return std::make_unique<CorpoLista>(reports::ListaAuxiliar(334)); }},
        {QStringLiteral("frmRel00434"), QStringLiteral("Todas as secretarias (veículos com troca de óleo vencida)"),
         [] { return std::make_unique<reports::CorpoTroca>(reports::TrocaOleo()); }},
        {QStringLiteral("frmFrm437"), QStringLiteral("Todas as secretarias (veículos com troca de pneu vencida)"),
         [] { return std::make_unique<reports::CorpoTroca>(reports::TrocaPneu()); }},
    };
}

} // namespace zov::bench
