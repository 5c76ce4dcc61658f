/*
 * Lists the entries for the trip reports: two protocols chosen by a movement number and two
 * statements over the whole year. Two templates make the bodies, one for each kind of criteria,
 * and no entry has a narrowing to a first month.
 */
#include "bench/EntradaBench.h"

#include "reports/trips/CorpoProtocoloRetorno.h"
#include "reports/trips/CorpoProtocoloSaida.h"
#include "reports/trips/CorpoRetornosPeriodo.h"
#include "reports/trips/CorpoSaidasPeriodo.h"

#include "output/CorpoConsulta.h"

#include <QDate>

namespace zov::bench {

namespace {

// Fits a body with DataInicial and DataFinal fields; the vehicle is left at the body's default,
// which the criteria text gives as all.
template <typename Corpo>
std::unique_ptr<output::CorpoRelatorio> DoAno() {
    auto corpo = std::make_unique<Corpo>();
    corpo->DataInicial = QDate(AnoDaUnidade(), 1, 1);
    corpo->DataFinal = QDate(AnoDaUnidade(), 12, 31);
    return corpo;
}

// Sets a movement number and no dates; by the criteria text, 03 stands for March.
template <typename Corpo>
std::unique_ptr<output::CorpoRelatorio> DoMes() {
    auto corpo = std::make_unique<Corpo>();
    corpo->vgNumero = QStringLiteral("03");
    return corpo;
}

} // namespace

EntradasBench BenchViagens() {
    using namespace reports;
    // The templates take no argument and return the base pointer, so their addresses serve
    // directly as corpo.
    return {
        {QStringLiteral("frmRel00338"), QStringLiteral("Nº do Movimento de Saída: 03 (o mês de março)"),
         &DoMes<CorpoProtocoloSaida>},
        {QStringLiteral("frmRel00339"), QStringLiteral("Período: o ano inteiro; todos os veículos"),
         &DoAno<CorpoSaidasPeriodo>},
        {QStringLiteral("frmRel00340"), QStringLiteral("Nº do Movimento: 03 (o mês de março)"),
         &DoMes<CorpoProtocoloRetorno>},
        {QStringLiteral("frmRel00341"), QStringLiteral("Período: o ano inteiro; todos os veículos"),
         &DoAno<CorpoRetornosPeriodo>},
    };
}

} // namespace zov::bench
