/*
 * Lists the windows of the consumption reports for the shell. Each entry binds a window class to
 * its form number, menu name and title through DescritorComEMail, so a new report needs its
 * include and an entry here.
 */
#include "reports/consumption/RelatoriosConsumo.h"

#include "reports/comum/DescritorComEMail.h"
#include "reports/consumption/frmRel00349.h"
#include "reports/consumption/frmRel00350.h"
#include "reports/consumption/frmRel00351.h"
#include "reports/consumption/frmRel00355.h"
#include "reports/consumption/frmRel00392.h"
#include "reports/consumption/frmRel00393.h"
#include "reports/consumption/frmRel00396.h"
#include "reports/consumption/frmRel00400.h"

namespace zov::reports {

// The entries are not in number order: 350 comes after 393. The menu name cannot be derived from
// the number either, since 350 and 396 hang from Menu_364(12) and Menu_364(11).
shell::ListaJanelas JanelasRelatoriosConsumo() {
    return {
        DescritorComEMail<frmRel00349>(349, "Menu_Rel00349", "Relatório de Despesa", "Item abastece"),
        DescritorComEMail<frmRel00351>(351, "Menu_Rel00351", "Consumo Geral por Veículo", "Veiculo"),
        DescritorComEMail<frmRel00355>(355, "Menu_Rel00355", "Consumo Geral por Secretaria", "Secretaria"),
        DescritorComEMail<frmRel00392>(392, "Menu_Rel00392", "Demonstrativo de Consumo Acumulado", "Veiculo"),
        DescritorComEMail<frmRel00393>(393, "Menu_Rel00393", "Demonstrativo de Consumo do Mês", "Veiculo"),
        DescritorComEMail<frmRel00350>(350, "Menu_364(12)", "Controle Individual de Veículo", "Tempo"),
        DescritorComEMail<frmRel00396>(396, "Menu_364(11)", "Consumo de Lubrificantes por Veículo", "Abastecimento"),
        DescritorComEMail<frmRel00400>(400, "Menu_Rel00400", "Consumo Geral Combustível e Lubrificante", "Secretaria"),
    };
}

} // namespace zov::reports
