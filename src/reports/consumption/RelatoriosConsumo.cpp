#include "reports/consumption/RelatoriosConsumo.h"

#include "output/mail/EMailRelatorio.h"
#include "reports/consumption/frmRel00349.h"
#include "reports/consumption/frmRel00350.h"
#include "reports/consumption/frmRel00351.h"
#include "reports/consumption/frmRel00355.h"
#include "reports/consumption/frmRel00392.h"
#include "reports/consumption/frmRel00393.h"
#include "reports/consumption/frmRel00396.h"
#include "reports/consumption/frmRel00400.h"

namespace zov::reports {

namespace {

template <class Janela>
std::function<QWidget*()> Fabrica() {
    return []() -> QWidget* {
        auto* tela = new Janela();
        output::InstalaEMail(*tela);
        return tela;
    };
}

} // namespace

shell::ListaJanelas JanelasRelatoriosConsumo() {
    const auto r = shell::TipoJanela::Relatorio;
    return {
        {"frmRel00349", 349, "Menu_Rel00349", "Relatório de Despesa", r, {"Item abastece"}, Fabrica<frmRel00349>()},
        {"frmRel00351", 351, "Menu_Rel00351", "Consumo Geral por Veículo", r, {"Veiculo"}, Fabrica<frmRel00351>()},
        {"frmRel00355", 355, "Menu_Rel00355", "Consumo Geral por Secretaria", r, {"Secretaria"}, Fabrica<frmRel00355>()},
        {"frmRel00392", 392, "Menu_Rel00392", "Demonstrativo de Consumo Acumulado", r, {"Veiculo"}, Fabrica<frmRel00392>()},
        {"frmRel00393", 393, "Menu_Rel00393", "Demonstrativo de Consumo do Mês", r, {"Veiculo"}, Fabrica<frmRel00393>()},
        {"frmRel00350", 350, "Menu_364(12)", "Controle Individual de Veículo", r, {"Tempo"}, Fabrica<frmRel00350>()},
        {"frmRel00396", 396, "Menu_364(11)", "Consumo de Lubrificantes por Veículo", r, {"Abastecimento"}, Fabrica<frmRel00396>()},
        {"frmRel00400", 400, "Menu_Rel00400", "Consumo Geral Combustível e Lubrificante", r, {"Secretaria"}, Fabrica<frmRel00400>()},
    };
}

} // namespace zov::reports
