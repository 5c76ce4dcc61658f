#include "reports/fuel/RelatoriosAbastecimento.h"

#include "output/mail/EMailRelatorio.h"
// The fill-ups by secretariat and by contract and the contract reports.
#include "reports/fuel/frmRel00378.h"
#include "reports/fuel/frmRel00384.h"
#include "reports/fuel/frmRel00401.h"
#include "reports/fuel/frmRel00402.h"
// The voucher, the distribution report and the plate consult print.
#include "reports/fuel/frmRel00395.h"
#include "reports/fuel/frmRel00414.h"
#include "reports/fuel/frmRel00439.h"

namespace zov::reports {

namespace {

// A report window of this family, with its e-mail destination.
template <class Janela>
std::function<QWidget*()> JanelaComEMail() {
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
        {"frmRel00384", 384, "Menu_384(0)", "Contratos Cadastrados", r, {"Contrato"}, JanelaComEMail<frmRel00384>()},
        {"frmRel00378", 378, "Menu_384(1)", "Contratos à vencer", r, {"Contrato"}, JanelaComEMail<frmRel00378>()},
        {"frmRel00402", 402, "Menu_384(2)", "Abastecimentos por Contrato", r, {"Item abastece"},
         JanelaComEMail<frmRel00402>()},
        {"frmRel00401", 401, "Menu_Rel00401", "Abastecimento por Secretaria", r, {"Item abastece"},
         JanelaComEMail<frmRel00401>()},
        // The voucher, the distribution report and the plate consult print.
        {"frmRel00395", 395, "Menu_364(3)", "Autorização de Abastecimento", r, {"Abastecimento"},
         JanelaComEMail<frmRel00395>()},
        {"frmRel00414", 414, "Menu_364(1)", "Distribuição de Abastecimento", r, {"Distribui"},
         JanelaComEMail<frmRel00414>()},
        // Printed from the plate look-up of the fill-ups only; no menu item.
        {"frmRel00439", 439, {}, "Consulta por Placa", r, {"Abastecimento"}, JanelaComEMail<frmRel00439>()},
    };
}

} // namespace zov::reports
