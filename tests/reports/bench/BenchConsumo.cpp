#include "bench/EntradaBench.h"

#include "output/CorpoConsulta.h"
#include "reports/consumption/CorpoConsumoGeral.h"
#include "reports/consumption/CorpoConsumoSecretaria.h"
#include "reports/consumption/CorpoConsumoVeiculo.h"
#include "reports/consumption/CorpoDespesa.h"

namespace zov::bench {

namespace {

// The working year of the unit the benchmark opened.
int Ano() {
    const int ano = output::CampoEntidade(QStringLiteral("Exercicio")).toInt();
    return ano > 0 ? ano : QDate::currentDate().year();
}

} // namespace

// Statements at the whole year. The expense statement is one secretariat's (its widest criterion):
// the first secretariat.
EntradasBench BenchConsumo() {
    using namespace reports;
    return {
        {QStringLiteral("frmRel00349"), QStringLiteral("Período do ano inteiro, secretaria 01"),
         [] {
             auto c = std::make_unique<CorpoDespesa>();
             c->vgMensal = false;
             c->vgInicio = QDate(Ano(), 1, 1);
             c->vgFim = QDate(Ano(), 12, 31);
             c->vgSecretaria = QStringLiteral("01");
             return c;
         }},
        {QStringLiteral("frmRel00351"), QStringLiteral("Ano inteiro, todos os veículos"),
         [] {
             auto c = std::make_unique<CorpoConsumoVeiculo>();
             c->vgInicio = QDate(Ano(), 1, 1);
             c->vgFim = QDate(Ano(), 12, 31);
             return c;
         }},
        {QStringLiteral("frmRel00355"), QStringLiteral("Ano inteiro, todas as secretarias, combustível e lubrificante"),
         [] {
             auto c = std::make_unique<CorpoConsumoSecretaria>();
             c->vgInicio = QDate(Ano(), 1, 1);
             c->vgFim = QDate(Ano(), 12, 31);
             return c;
         }},
        {QStringLiteral("frmRel00400"), QStringLiteral("Ano inteiro, todas as secretarias, todos os combustíveis"),
         [] {
             auto c = std::make_unique<CorpoConsumoGeral>();
             c->vgInicio = QDate(Ano(), 1, 1);
             c->vgFim = QDate(Ano(), 12, 31);
             return c;
         }},
    };
}

} // namespace zov::bench
