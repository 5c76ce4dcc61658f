#include "reports/fuel/RelatoriosAbastecimento.h"

#include "reports/comum/DescritorComEMail.h"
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

shell::ListaJanelas JanelasRelatoriosAbastecimento() {
    return {
        // The fill-ups by secretariat and by contract and the contract reports.
        DescritorComEMail<frmRel00384>(384, "Menu_384(0)", "Contratos Cadastrados", "Contrato"),
        DescritorComEMail<frmRel00378>(378, "Menu_384(1)", "Contratos à vencer", "Contrato"),
        DescritorComEMail<frmRel00402>(402, "Menu_384(2)", "Abastecimentos por Contrato", "Item abastece"),
        DescritorComEMail<frmRel00401>(401, "Menu_Rel00401", "Abastecimento por Secretaria", "Item abastece"),
        // The voucher, the distribution report and the plate consult print.
        DescritorComEMail<frmRel00395>(395, "Menu_364(3)", "Autorização de Abastecimento", "Abastecimento"),
        DescritorComEMail<frmRel00414>(414, "Menu_364(1)", "Distribuição de Abastecimento", "Distribui"),
        // Printed from the plate look-up of the fill-ups only; no menu item.
        DescritorComEMail<frmRel00439>(439, nullptr, "Consulta por Placa", "Abastecimento"),
    };
}

} // namespace zov::reports
