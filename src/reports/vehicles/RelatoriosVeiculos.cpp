/*
 * Builds the list of vehicle report windows that the shell receives, one descriptor for each
 * window class. A new report needs its header included here and an entry in the list.
 */
#include "reports/vehicles/RelatoriosVeiculos.h"

#include "reports/comum/DescritorComEMail.h"
#include "reports/vehicles/frmRel00362.h"
#include "reports/vehicles/frmRel00364.h"
#include "reports/vehicles/frmRel00419.h"
#include "reports/vehicles/frmRel00426.h"
#include "reports/vehicles/frmRel00377.h"
#include "reports/vehicles/frmRel00424.h"
#include "reports/vehicles/frmRel00441.h"

namespace zov::reports {

// The number and the title of each entry repeat those the window's constructor passes to its base,
// for example 364 and "Ficha de Cadastro de Veículo", so a change to one has to be made in both
// places. The index in the Menu_364 key is a separate number and does not follow the report's.
shell::ListaJanelas JanelasRelatoriosVeiculos() {
    return {
        // The service-order document, the record sheet, services by vehicle and monthly licensing.
        DescritorComEMail<frmRel00364>(364, "Menu_364(0)", "Ficha de Cadastro de Veículo", "Usuario"),
        DescritorComEMail<frmRel00419>(419, "Menu_364(2)", "Ordem de Serviços", "Orcamento"),
        DescritorComEMail<frmRel00362>(362, "Menu_364(10)", "Relação de Serviços por Veículo", "Servicos"),
        DescritorComEMail<frmRel00426>(426, "Menu_364(14)", "Relação de Licenciamento Mensal", "Veiculo"),
        // The fines statement and the parts replacement reports.
        DescritorComEMail<frmRel00377>(377, "Menu_364(7)", "Reposição de Peças por Secretaria", "Pecas"),
        DescritorComEMail<frmRel00441>(441, "Menu_364(8)", "Reposição de Peças Resumido", "Relnota"),
        DescritorComEMail<frmRel00424>(424, "Menu_364(13)", "Demonstrativo de Multas", "Multas"),
    };
}

} // namespace zov::reports
