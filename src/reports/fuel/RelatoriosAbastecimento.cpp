#include "reports/fuel/RelatoriosAbastecimento.h"

#include "output/mail/EMailRelatorio.h"
// The fill-ups by secretariat and by contract and the contract reports.
#include "reports/fuel/frmRel00378.h"
#include "reports/fuel/frmRel00384.h"
#include "reports/fuel/frmRel00401.h"
#include "reports/fuel/frmRel00402.h"

namespace zov::reports {

namespace {

template <class Janela>
std::function<QWidget*()> FabricaAbastecimento() {
    return []() -> QWidget* {
        auto* tela = new Janela();
        output::InstalaEMail(*tela);
        return tela;
    };
}

} // namespace

shell::ListaJanelas JanelasRelatoriosAbastecimento() {
    const auto r = shell::TipoJanela::Relatorio;
    return {
        // The fill-ups by secretariat and by contract and the contract reports.
        {"frmRel00384", 384, "Menu_384(0)", "Contratos Cadastrados", r, {"Contrato"}, FabricaAbastecimento<frmRel00384>()},
        {"frmRel00378", 378, "Menu_384(1)", "Contratos à vencer", r, {"Contrato"}, FabricaAbastecimento<frmRel00378>()},
        {"frmRel00402", 402, "Menu_384(2)", "Abastecimentos por Contrato", r, {"Item abastece"},
         FabricaAbastecimento<frmRel00402>()},
        {"frmRel00401", 401, "Menu_Rel00401", "Abastecimento por Secretaria", r, {"Item abastece"},
         FabricaAbastecimento<frmRel00401>()},
    };
}

} // namespace zov::reports
