#include "bench/EntradaBench.h"

#include "core/base/Relogio.h"

// The fill-ups by secretariat and by contract and the contract reports.
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/CorpoConsulta.h"
#include "reports/fuel/CorpoAbastecimentoContrato.h"
#include "reports/fuel/CorpoAbastecimentoSecretaria.h"
#include "reports/fuel/CorpoContratos.h"
#include "reports/fuel/CorpoContratosVencer.h"

// The voucher, the distribution report and the plate consult print.
#include "reports/fuel/CorpoAutorizacao.h"
#include "reports/fuel/CorpoConsultaPlaca.h"
#include "reports/fuel/CorpoDistribuicao.h"

namespace zov::bench {

namespace {

// The fill-ups by secretariat and by contract and the contract reports ------------------------------

// The first row's first field of sql, or padrao when it gives none.
QVariant PrimeiroValor(const char* sql, const QVariant& padrao) {
    auto rs = core::gBD[0]->OpenRecordset(QString::fromUtf8(sql), engine::Parametros{}, engine::dbOpenSnapshot);
    return rs->Eof() || rs->Fields(0).Value().isNull() ? padrao : rs->Fields(0).Value();
}

// Statements at the whole year; the contract with the most fill-up items; every contract due.
EntradasBench EntradasContratos() {
    using namespace reports;
    return {
        {QStringLiteral("frmRel00401"), QStringLiteral("Ano inteiro, secretaria 01, todos os combustíveis e contratos"),
         [] {
             auto c = std::make_unique<CorpoAbastecimentoSecretaria>();
             c->vgSecretaria = QStringLiteral("01");
             c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
             c->vgFim = QDate(AnoDaUnidade(), 12, 31);
             return c;
         }},
        {QStringLiteral("frmRel00402"), QStringLiteral("Ano inteiro, o contrato com mais abastecimentos, detalhado"),
         [] {
             auto c = std::make_unique<CorpoAbastecimentoContrato>();
             c->vgContrato = PrimeiroValor("SELECT Numero_contrato FROM [Item abastece] GROUP BY Numero_contrato "
                                           "ORDER BY COUNT(*) DESC",
                                           QString())
                                 .toString();
             c->vgInicio = QDate(AnoDaUnidade(), 1, 1);
             c->vgFim = QDate(AnoDaUnidade(), 12, 31);
             return c;
         },
         PrimeiroMes(&CorpoAbastecimentoContrato::vgInicio, &CorpoAbastecimentoContrato::vgFim)},
        {QStringLiteral("frmRel00378"), QStringLiteral("99 dias, contados 30 dias antes do fim dos contratos: todos a vencer"),
         [] {
             auto c = std::make_unique<CorpoContratosVencer>();
             c->vgDias = 99;
             c->vgHoje = PrimeiroValor("SELECT MAX(Data_final) FROM Contrato", core::Hoje()).toDate().addDays(-30);
             return c;
         }},
        {QStringLiteral("frmRel00384"), QStringLiteral("Todos os contratos"),
         [] {
             auto c = std::make_unique<CorpoContratos>();
             c->AbreTabela();
             return c;
         }},
    };
}

// The voucher, the distribution report and the plate consult print ----------------------------

// A month of vouchers, every plan of a month, every fill-up of a vehicle.
EntradasBench ValeDistribuicaoPlaca() {
    using namespace reports;
    return {
        {QStringLiteral("frmRel00395"), QStringLiteral("2-PERÍODO: março inteiro, todas as secretarias e veículos"),
         [] {
             auto c = std::make_unique<CorpoAutorizacao>();
             c->porPeriodo = true;
             c->dataInicial = QDate(AnoDaUnidade(), 3, 1);
             c->dataFinal = QDate(AnoDaUnidade(), 3, 31);
             return c;
         }},
        {QStringLiteral("frmRel00414"), QStringLiteral("Mês 03, todas as secretarias e combustíveis"),
         [] {
             auto c = std::make_unique<CorpoDistribuicao>();
             c->mes = QStringLiteral("03");
             return c;
         }},
        {QStringLiteral("frmRel00439"), QStringLiteral("Veículo 001, todos os seus abastecimentos"),
         [] {
             auto c = std::make_unique<CorpoConsultaPlaca>();
             c->veiculo = QStringLiteral("001");
             return c;
         }},
    };
}

} // namespace

EntradasBench BenchAbastecimento() {
    EntradasBench entradas;
    for (EntradaBench& e : EntradasContratos())
        entradas.push_back(std::move(e));
    for (EntradaBench& e : ValeDistribuicaoPlaca())
        entradas.push_back(std::move(e));
    return entradas;
}

} // namespace zov::bench
