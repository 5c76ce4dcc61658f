#include "reports/fuel/RelatoriosAbastecimento.h"

#include "output/mail/EMailRelatorio.h"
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
