/*
 * Builds the entries for the vehicle reports: service orders, record sheet, services, licensing,
 * fines and parts. BenchVeiculos lists the first four and then appends those of MultasPecas. The
 * helpers that pick an order, a vehicle or a year query gBD[0] on their first call, from inside a
 * body's lambda, and keep the answer for the rest of the process. The database must therefore be
 * open before the first body is made.
 */
#include "bench/EntradaBench.h"

#include "core/base/Relogio.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
// The service-order document, the record sheet, services by vehicle and monthly licensing.
#include "reports/vehicles/CorpoFichaVeiculo.h"
#include "reports/vehicles/CorpoLicenciamento.h"
#include "reports/vehicles/CorpoOrdemServico.h"
#include "reports/vehicles/CorpoServicosVeiculo.h"

#include "output/CorpoConsulta.h"
#include "reports/vehicles/CorpoMultas.h"
#include "reports/vehicles/CorpoPecasResumido.h"
#include "reports/vehicles/CorpoPecasSecretaria.h"

#include <QDate>

namespace zov::bench {

namespace {

// The first answer of a query on the unit's fleet database, or empty.
QString Primeiro(const QString& sql) {
    // Reads only the first field of the first row, so the statement's own ordering decides the
    // answer.
    auto rs = core::gBD[0]->OpenRecordset(sql, engine::dbOpenSnapshot);
    return rs->Eof() ? QString() : rs->Fields(0).Value().toString();
}

// The service order with the most items, and the year of the services.
QString OrdemComMaisItens() {
    // Orders with the same number of items are settled by the lower Numero_orcamento, which keeps
    // the choice the same from run to run.
    static const QString ordem = Primeiro(QStringLiteral(
        "SELECT TOP 1 Numero_orcamento FROM Orcamento_item GROUP BY Numero_orcamento ORDER BY Count(*) DESC, Numero_orcamento"));
    return ordem;
}
// Counts services over the whole table, with no date filter; a tie goes to the first vehicle in
// order. An empty table gives an empty text.
QString VeiculoComMaisServicos() {
    static const QString veiculo = Primeiro(
        QStringLiteral("SELECT TOP 1 Veiculo FROM Servicos GROUP BY Veiculo ORDER BY Count(*) DESC, Veiculo"));
    return veiculo;
}
// The year for the services report, taken from a row of Servicos and not from AnoDaUnidade. An
// empty table gives the year of the program's clock.
int AnoDosServicos() {
    static const int ano = [] {
        auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT TOP 1 [Data servico] FROM Servicos"), engine::dbOpenSnapshot);
        return rs->Eof() ? core::Hoje().year() : rs->Fields(0).Value().toDate().year();
    }();
    return ano;
}

// The fines statement and the parts replacement reports, statements at the whole year.
EntradasBench MultasPecas() {
    using namespace reports;
    return {
        {QStringLiteral("frmRel00424"), QStringLiteral("Vencimentos do ano inteiro, todas as situações, secretarias, veículos e motoristas"),
         [] {
             auto c = std::make_unique<CorpoMultas>();
             c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
             c->vgFim = QDate(AnoDaUnidade(), 12, 31);
             return c;
         },
         // The generated fines fall due from February on: its first month with a fine is February.
         [](output::CorpoRelatorio& c) {
             // A cast to a reference throws std::bad_cast when given another body, so this
             // narrowing must stay with its own entry.
             auto& m = dynamic_cast<CorpoMultas&>(c);
             // PrimeiroMes would not do here: it keeps the start and moves only the end, which
             // would leave January.
             m.vgInicio = QDate(AnoDaUnidade(), 2, 1);
             // March 1 less one day, so leap years come out right: February 29 in 2024, February
             // 28 in 2025.
             m.vgFim = m.vgInicio.addMonths(1).addDays(-1);
         }},
        {QStringLiteral("frmRel00377"), QStringLiteral("Ano inteiro, todas as secretarias"),
         [] {
             // No narrowing follows, as EntradasDeUmMes has a January entry for this window.
             auto c = std::make_unique<CorpoPecasSecretaria>();
             c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
             c->vgFim = QDate(AnoDaUnidade(), 12, 31);
             return c;
         }},
        {QStringLiteral("frmRel00441"), QStringLiteral("Ano inteiro, todas as secretarias"),
         [] {
             auto c = std::make_unique<CorpoPecasResumido>();
             c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
             c->vgFim = QDate(AnoDaUnidade(), 12, 31);
             return c;
         },
         PrimeiroMes(&CorpoPecasResumido::vgInicio, &CorpoPecasResumido::vgFim)},
    };
}

} // namespace

EntradasBench BenchVeiculos() {
    using namespace reports;
    EntradasBench entradas{
        // The service-order document, the record sheet, services by vehicle and monthly licensing.
        {QStringLiteral("frmRel00419"), QStringLiteral("No. da Ordem: a ordem com mais itens, Com Valores"),
         [] {
             auto c = std::make_unique<CorpoOrdemServico>();
             // The query runs for the first body only; later bodies reuse the kept number, so the
             // first one made also bears the cost of the lookup.
             c->vgNumero = OrdemComMaisItens();
             c->vgComValores = true;
             return c;
         }},
        {QStringLiteral("frmRel00364"), QStringLiteral("Sem critérios (a ficha em branco)"),
         [] { return std::make_unique<CorpoFichaVeiculo>(); }},
        {QStringLiteral("frmRel00362"), QStringLiteral("Período: o ano inteiro; veículo: o de mais serviços"),
         [] {
             auto c = std::make_unique<CorpoServicosVeiculo>();
             // Both ends use the year of the services, so that the period falls where Servicos has
             // rows.
             c->DataInicial = QDate(AnoDosServicos(), 1, 1);
             c->DataFinal = QDate(AnoDosServicos(), 12, 31);
             c->VeiculoEscolhido = VeiculoComMaisServicos();
             return c;
         },
         PrimeiroMes(&CorpoServicosVeiculo::DataInicial, &CorpoServicosVeiculo::DataFinal)},
        {QStringLiteral("frmRel00426"), QStringLiteral("Mês de Pagamento: 07-JULHO; todas as secretarias"),
         [] {
             auto c = std::make_unique<CorpoLicenciamento>();
             // Here the month is a text of number and name, unlike the plain number that vgMes
             // takes in the consumption reports.
             c->vgMes = QStringLiteral("07-JULHO");
             return c;
         }},
    };
    // The temporary vector lives until the loop ends, so its entries can be moved out instead of
    // copied. They go after the ones above, which sets the order of the run.
    for (EntradaBench& e : MultasPecas())
        entradas.push_back(std::move(e));
    return entradas;
}

} // namespace zov::bench
