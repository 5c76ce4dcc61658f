#include "reports/vehicles/RelatoriosVeiculos.h"

#include "output/mail/EMailRelatorio.h"
#include "reports/vehicles/frmRel00362.h"
#include "reports/vehicles/frmRel00364.h"
#include "reports/vehicles/frmRel00419.h"
#include "reports/vehicles/frmRel00426.h"
#include "reports/vehicles/frmRel00377.h"
#include "reports/vehicles/frmRel00424.h"
#include "reports/vehicles/frmRel00441.h"

namespace zov::reports {

namespace {

// The descriptor of report window T: screen number, menu item, caption and the rights table.
template <class T>
shell::DescritorJanela Relatorio(long tela, const char* menu, const char* titulo, const char* tabela) {
    return {QStringLiteral("frmRel%1").arg(tela, 5, 10, QChar(u'0')), tela, QString::fromUtf8(menu),
            QString::fromUtf8(titulo), shell::TipoJanela::Relatorio, {QString::fromUtf8(tabela)},
            []() -> QWidget* {
                auto* janela = new T();
                output::InstalaEMail(*janela);
                return janela;
            }};
}

} // namespace

shell::ListaJanelas JanelasRelatoriosVeiculos() {
    return {
        // The service-order document, the record sheet, services by vehicle and monthly licensing.
        Relatorio<frmRel00364>(364, "Menu_364(0)", "Ficha de Cadastro de Veículo", "Usuario"),
        Relatorio<frmRel00419>(419, "Menu_364(2)", "Ordem de Serviços", "Orcamento"),
        Relatorio<frmRel00362>(362, "Menu_364(10)", "Relação de Serviços por Veículo", "Servicos"),
        Relatorio<frmRel00426>(426, "Menu_364(14)", "Relação de Licenciamento Mensal", "Veiculo"),
        // The fines statement and the parts replacement reports.
        Relatorio<frmRel00377>(377, "Menu_364(7)", "Reposição de Peças por Secretaria", "Pecas"),
        Relatorio<frmRel00441>(441, "Menu_364(8)", "Reposição de Peças Resumido", "Relnota"),
        Relatorio<frmRel00424>(424, "Menu_364(13)", "Demonstrativo de Multas", "Multas"),
    };
}

} // namespace zov::reports
