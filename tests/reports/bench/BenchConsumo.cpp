/*
 * Builds the benchmark's entries for the consumption reports, each at the widest criteria that
 * suit it. An entry only stores a lambda, and the body, its dates and the query that picks a
 * vehicle come into being when the benchmark calls that lambda. So gBD[0] has to be open when a
 * body is made, and a picked vehicle is looked up again for each new body. Entries with a
 * PrimeiroMes can also be cut down to January.
 */
#include "bench/EntradaBench.h"

#include "output/CorpoConsulta.h"
#include "reports/consumption/CorpoConsumoAcumulado.h"
#include "reports/consumption/CorpoConsumoMes.h"
#include "reports/consumption/CorpoConsumoGeral.h"
#include "reports/consumption/CorpoConsumoSecretaria.h"
#include "reports/consumption/CorpoConsumoVeiculo.h"
#include "reports/consumption/CorpoControleVeiculo.h"
#include "reports/consumption/CorpoDespesa.h"
#include "reports/consumption/CorpoLubrificantes.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"

namespace zov::bench {

namespace {

// The vehicle with the most rows of sql (a count by vehicle, the vehicle first): a sheet of one
// vehicle at its widest.
QString VeiculoComMais(const char* sql) {
    // The two question marks of sql are filled in order, January 1 first and December 31 second,
    // so a statement passed here needs exactly these two, with the start of the period before its
    // end.
    auto rs = core::gBD[0]->OpenRecordset(QString::fromUtf8(sql), engine::Parametros{QDate(AnoDaUnidade(), 1, 1), QDate(AnoDaUnidade(), 12, 31)},
                                          engine::dbOpenSnapshot);
    // Only the first column is read; the count is there for the ordering. A year without matching
    // rows gives vehicle 001, so the body still gets a vehicle.
    return rs->Eof() ? QStringLiteral("001") : rs->Fields(0).Value().toString();
}

} // namespace

// Statements at the whole year. The expense statement is one secretariat's (its widest criterion):
// the first secretariat.
EntradasBench BenchConsumo() {
    using namespace reports;
    // The braces fill janela, criterios, corpo and umMes in that order. Where the fourth is left
    // out, umMes is an empty function, which must be tested before it is called.
    return {
        {QStringLiteral("frmRel00349"), QStringLiteral("Período do ano inteiro, secretaria 01"),
         [] {
             auto c = std::make_unique<CorpoDespesa>();
             // Has to agree with the criteria text, which announces a period and not a month.
             c->vgMensal = false;
             c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
             c->vgFim = QDate(AnoDaUnidade(), 12, 31);
             c->vgSecretaria = QStringLiteral("01");
             return c;
         },
         PrimeiroMes(&CorpoDespesa::vgInicio, &CorpoDespesa::vgFim)},
        {QStringLiteral("frmRel00351"), QStringLiteral("Ano inteiro, todos os veículos"),
         [] {
             auto c = std::make_unique<CorpoConsumoVeiculo>();
             c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
             c->vgFim = QDate(AnoDaUnidade(), 12, 31);
             return c;
         }},
        {QStringLiteral("frmRel00355"), QStringLiteral("Ano inteiro, todas as secretarias, combustível e lubrificante"),
         [] {
             auto c = std::make_unique<CorpoConsumoSecretaria>();
             c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
             c->vgFim = QDate(AnoDaUnidade(), 12, 31);
             return c;
         }},
        {QStringLiteral("frmRel00392"), QStringLiteral("Até dezembro, todas as secretarias"),
         [] { auto c = std::make_unique<CorpoConsumoAcumulado>(); c->vgMes = 12; return c; }},
        {QStringLiteral("frmRel00393"), QStringLiteral("Mês 06, todas as secretarias"),
         [] { auto c = std::make_unique<CorpoConsumoMes>(); c->vgMes = 6; return c; }},
        {QStringLiteral("frmRel00350"), QStringLiteral("Ano inteiro, o veículo com mais abastecimentos, com percurso"),
         [] {
             auto c = std::make_unique<CorpoControleVeiculo>();
             // Veiculo as the second sort key settles ties, so the same data picks the same
             // vehicle in each run: with 001 and 007 at 40 fill-ups each, 001 is taken.
             c->vgVeiculo = VeiculoComMais("SELECT TOP 1 Veiculo, COUNT(*) FROM Abastecimento WHERE [Data abastece] >= ? AND "
                                           "[Data abastece] <= ? GROUP BY Veiculo ORDER BY COUNT(*) DESC, Veiculo");
             c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
             // PrimeiroMes later moves only this end, from December 31 to January 31; the vehicle
             // stays the one with the most fill-ups of the whole year.
             c->vgFim = QDate(AnoDaUnidade(), 12, 31);
             c->vgComPercurso = true;
             return c;
         },
         PrimeiroMes(&CorpoControleVeiculo::vgInicio, &CorpoControleVeiculo::vgFim)},
        {QStringLiteral("frmRel00396"), QStringLiteral("Ano inteiro, o veículo com mais lubrificantes"),
         [] {
             auto c = std::make_unique<CorpoLubrificantes>();
             // Counts lubricant items alone, since a vehicle with many fuel items may have few of
             // these. The literal has to match the stored type text exactly.
             c->vgVeiculo = VeiculoComMais("SELECT TOP 1 Veiculo, COUNT(*) FROM [Item abastece] WHERE [Data abastece] >= ? AND "
                                           "[Data abastece] <= ? AND [Tipo combustivel] = '2 - LUBRIFICANTE' GROUP BY Veiculo "
                                           "ORDER BY COUNT(*) DESC, Veiculo");
             c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
             c->vgFim = QDate(AnoDaUnidade(), 12, 31);
             return c;
         },
         PrimeiroMes(&CorpoLubrificantes::vgInicio, &CorpoLubrificantes::vgFim)},
        {QStringLiteral("frmRel00400"), QStringLiteral("Ano inteiro, todas as secretarias, todos os combustíveis"),
         [] {
             auto c = std::make_unique<CorpoConsumoGeral>();
             c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
             c->vgFim = QDate(AnoDaUnidade(), 12, 31);
             return c;
         }},
    };
}

} // namespace zov::bench
