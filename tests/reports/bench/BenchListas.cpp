/*
 * Lists the benchmark's entries for the register lists, which have no period and so no narrowing
 * to a first month. Most of them share the CorpoLista body and differ in the list definition
 * handed to it, and the oil and tyre changes share CorpoTroca in the same way. The definitions are
 * built inside the lambdas, so each body gets a fresh one.
 */
#include "bench/EntradaBench.h"

#include "reports/comum/CorpoLista.h"
#include "reports/lists/CorpoTroca.h"
#include "reports/lists/CorpoMotoristas.h"
#include "reports/lists/CorpoVeiculos.h"
#include "reports/lists/ListasCadastro.h"

namespace zov::bench {

EntradasBench BenchListas() {
    using reports::CorpoLista;
    // ListaAuxiliar is given the number in the window's name, 331 for frmRel00331. Change both
    // together, or the files named after one window would hold the list of another.
    return {
        {QStringLiteral("frmRel00328"), QStringLiteral("Todas as secretarias"),
         [] { return std::make_unique<CorpoLista>(reports::ListaSecretarias()); }},
        {QStringLiteral("frmRel00331"), QStringLiteral("Todos os registros"),
         [] { return std::make_unique<CorpoLista>(reports::ListaAuxiliar(331)); }},
        {QStringLiteral("frmRel00332"), QStringLiteral("Todos os registros"),
         [] { return std::make_unique<CorpoLista>(reports::ListaAuxiliar(332)); }},
        {QStringLiteral("frmRel00333"), QStringLiteral("Todos os registros"),
         [] { return std::make_unique<CorpoLista>(reports::ListaAuxiliar(333)); }},
        {QStringLiteral("frmRel00334"), QStringLiteral("Todos os combustíveis e lubrificantes"),
         [] { return std::make_unique<CorpoLista>(reports::ListaAuxiliar(334)); }},
        {QStringLiteral("frmRel00434"), QStringLiteral("Todas as secretarias (veículos com troca de óleo vencida)"),
         [] { return std::make_unique<reports::CorpoTroca>(reports::TrocaOleo()); }},
        {QStringLiteral("frmFrm437"), QStringLiteral("Todas as secretarias (veículos com troca de pneu vencida)"),
         [] { return std::make_unique<reports::CorpoTroca>(reports::TrocaPneu()); }},
        {QStringLiteral("frmRel00329"), QStringLiteral("Todas as secretarias e tipos, ATIVO = SIM, com observação"),
         [] {
             auto c = std::make_unique<reports::CorpoVeiculos>();
             // The two fields set here are the ones the criteria text names with a value;
             // secretariats and types stay at the body's defaults.
             c->ativo = QStringLiteral("SIM");
             c->imprimeObservacao = true;
             return c;
         }},
        {QStringLiteral("frmRel00330"), QStringLiteral("Todas as contratações"),
         [] { return std::make_unique<reports::CorpoMotoristas>(); }},
    };
}

} // namespace zov::bench
