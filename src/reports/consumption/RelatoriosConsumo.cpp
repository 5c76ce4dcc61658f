#include "reports/consumption/RelatoriosConsumo.h"

#include "output/mail/EMailRelatorio.h"
#include "reports/consumption/frmRel00349.h"
#include "reports/consumption/frmRel00351.h"
#include "reports/consumption/frmRel00355.h"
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
        {"frmRel00400", 400, "Menu_Rel00400", "Consumo Geral Combustível e Lubrificante", r, {"Secretaria"}, Fabrica<frmRel00400>()},
    };
}

} // namespace zov::reports
