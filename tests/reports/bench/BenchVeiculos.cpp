#include "bench/EntradaBench.h"

#include "output/CorpoConsulta.h"
#include "reports/vehicles/CorpoMultas.h"
#include "reports/vehicles/CorpoPecasResumido.h"
#include "reports/vehicles/CorpoPecasSecretaria.h"

namespace zov::bench {

namespace {

// The working year of the unit the benchmark opened.
int AnoVeiculos() {
    const int ano = output::CampoEntidade(QStringLiteral("Exercicio")).toInt();
    return ano > 0 ? ano : QDate::currentDate().year();
}

// The fines statement and the parts replacement reports, statements at the whole year.
EntradasBench MultasPecas() {
    using namespace reports;
    return {
        {QStringLiteral("frmRel00424"), QStringLiteral("Vencimentos do ano inteiro, todas as situações, secretarias, veículos e motoristas"),
         [] {
             auto c = std::make_unique<CorpoMultas>();
             c->vgInicio = QDate(AnoVeiculos(), 1, 1);
             c->vgFim = QDate(AnoVeiculos(), 12, 31);
             return c;
         }},
        {QStringLiteral("frmRel00377"), QStringLiteral("Ano inteiro, todas as secretarias"),
         [] {
             auto c = std::make_unique<CorpoPecasSecretaria>();
             c->vgInicio = QDate(AnoVeiculos(), 1, 1);
             c->vgFim = QDate(AnoVeiculos(), 12, 31);
             return c;
         }},
        {QStringLiteral("frmRel00441"), QStringLiteral("Ano inteiro, todas as secretarias"),
         [] {
             auto c = std::make_unique<CorpoPecasResumido>();
             c->vgInicio = QDate(AnoVeiculos(), 1, 1);
             c->vgFim = QDate(AnoVeiculos(), 12, 31);
             return c;
         }},
    };
}

} // namespace

EntradasBench BenchVeiculos() {
    EntradasBench entradas;
    for (EntradaBench& e : MultasPecas())
        entradas.push_back(std::move(e));
    return entradas;
}

} // namespace zov::bench
