/*
 * Builds January versions of entries that the families list over a longer span and without a
 * narrowing of their own. Janeiro makes the bodies that take a start and an end date; the
 * accumulated report takes a month number and is set by hand. The other criteria have to stay
 * equal to those of the long entry, or the two first pages no longer compare.
 */
#include "bench/EntradaBench.h"

#include "output/CorpoConsulta.h"
#include "reports/consumption/CorpoConsumoAcumulado.h"
#include "reports/consumption/CorpoConsumoGeral.h"
#include "reports/consumption/CorpoConsumoSecretaria.h"
#include "reports/consumption/CorpoConsumoVeiculo.h"
#include "reports/fuel/CorpoAbastecimentoSecretaria.h"
#include "reports/vehicles/CorpoPecasSecretaria.h"

#include <QDate>

namespace zov::bench {

namespace {

// A body of a period report over January alone, the rest of its criteria as its year entry's.
template <class Corpo> std::unique_ptr<output::CorpoRelatorio> Janeiro() {
    // Works for a body with vgInicio and vgFim fields; it is returned as the base type, so further
    // criteria need a cast back.
    auto c = std::make_unique<Corpo>();
    c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
    c->vgFim = QDate(AnoDaUnidade(), 1, 31);
    return c;
}

} // namespace

// The reports read in stages, over one month: the first page a year's run is measured against.
EntradasBench EntradasDeUmMes() {
    using namespace reports;
    return {
        {QStringLiteral("frmRel00351"), QStringLiteral("Janeiro, todos os veículos"), [] { return Janeiro<CorpoConsumoVeiculo>(); }},
        {QStringLiteral("frmRel00355"), QStringLiteral("Janeiro, todas as secretarias, combustível e lubrificante"),
         [] { return Janeiro<CorpoConsumoSecretaria>(); }},
        {QStringLiteral("frmRel00392"), QStringLiteral("Até janeiro, todas as secretarias"),
         [] {
             auto c = std::make_unique<CorpoConsumoAcumulado>();
             // Up to January, against the 12 of the year entry in BenchConsumo.
             c->vgMes = 1;
             return std::unique_ptr<output::CorpoRelatorio>(std::move(c));
         }},
        {QStringLiteral("frmRel00400"), QStringLiteral("Janeiro, todas as secretarias, todos os combustíveis"),
         [] { return Janeiro<CorpoConsumoGeral>(); }},
        {QStringLiteral("frmRel00401"), QStringLiteral("Janeiro, secretaria 01, todos os combustíveis e contratos"),
         [] {
             auto c = Janeiro<CorpoAbastecimentoSecretaria>();
             // The cast down holds because the line above has just made this very type.
             static_cast<CorpoAbastecimentoSecretaria&>(*c).vgSecretaria = QStringLiteral("01");
             return c;
         }},
        {QStringLiteral("frmRel00377"), QStringLiteral("Janeiro, todas as secretarias"), [] { return Janeiro<CorpoPecasSecretaria>(); }},
    };
}

} // namespace zov::bench
