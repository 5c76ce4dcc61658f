#include "reports/vehicles/RelatoriosVeiculos.h"

#include "output/mail/EMailRelatorio.h"
#include "reports/vehicles/frmRel00377.h"
#include "reports/vehicles/frmRel00424.h"
#include "reports/vehicles/frmRel00441.h"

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

shell::ListaJanelas JanelasRelatoriosVeiculos() {
    const auto r = shell::TipoJanela::Relatorio;
    return {
        {"frmRel00377", 377, "Menu_364(7)", "Reposição de Peças por Secretaria", r, {"Pecas"}, Fabrica<frmRel00377>()},
        {"frmRel00441", 441, "Menu_364(8)", "Reposição de Peças Resumido", r, {"Relnota"}, Fabrica<frmRel00441>()},
        {"frmRel00424", 424, "Menu_364(13)", "Demonstrativo de Multas", r, {"Multas"}, Fabrica<frmRel00424>()},
    };
}

} // namespace zov::reports
