#include "bench/EntradaBench.h"

#include "output/CorpoConsulta.h"

// The voucher, the distribution report and the plate consult print.
#include "reports/fuel/CorpoAutorizacao.h"
#include "reports/fuel/CorpoConsultaPlaca.h"
#include "reports/fuel/CorpoDistribuicao.h"

#include <QDate>

namespace zov::bench {

namespace {

// The working year of the unit the benchmark opened.
int AnoDoExercicio() {
    const QVariant ano = output::CampoEntidade(QStringLiteral("Exercicio"));
    return ano.toInt() > 0 ? ano.toInt() : QDate::currentDate().year();
}

// A month of vouchers, every plan of a month, every fill-up of a vehicle.
EntradasBench ValeDistribuicaoPlaca() {
    using namespace reports;
    return {
        {QStringLiteral("frmRel00395"), QStringLiteral("2-PERÍODO: março inteiro, todas as secretarias e veículos"),
         [] {
             auto c = std::make_unique<CorpoAutorizacao>();
             c->porPeriodo = true;
             c->dataInicial = QDate(AnoDoExercicio(), 3, 1);
             c->dataFinal = QDate(AnoDoExercicio(), 3, 31);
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
    for (auto& e : ValeDistribuicaoPlaca())
        entradas.push_back(std::move(e));
    return entradas;
}

} // namespace zov::bench
