#include "reports/trips/RelatoriosViagens.h"

#include "output/mail/EMailRelatorio.h"
#include "reports/trips/frmRel00338.h"
#include "reports/trips/frmRel00339.h"
#include "reports/trips/frmRel00340.h"
#include "reports/trips/frmRel00341.h"

namespace zov::reports {

namespace {

// A report window with its e-mail destination.
template <typename Janela>
std::function<QWidget*()> Fabrica() {
    return []() -> QWidget* {
        auto* janela = new Janela();
        output::InstalaEMail(*janela);
        return janela;
    };
}

} // namespace

shell::ListaJanelas JanelasRelatoriosViagens() {
    using shell::TipoJanela;
    return {
        {"frmRel00338", 338, "Menu_338(0)", "Protocolo de Saída", TipoJanela::Relatorio, {"Viagem"}, Fabrica<frmRel00338>()},
        {"frmRel00339", 339, "Menu_338(1)", "Saída por Período", TipoJanela::Relatorio, {"Viagem"}, Fabrica<frmRel00339>()},
        {"frmRel00340", 340, "Menu_338(2)", "Protocolo de Retorno", TipoJanela::Relatorio, {"Retorno"}, Fabrica<frmRel00340>()},
        {"frmRel00341", 341, "Menu_338(3)", "Retorno por Período", TipoJanela::Relatorio, {"Retorno"}, Fabrica<frmRel00341>()},
    };
}

} // namespace zov::reports
