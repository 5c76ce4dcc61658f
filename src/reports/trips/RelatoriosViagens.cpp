/*
 * Lists the windows of the trip and requisition reports for the shell, with one DescritorComEMail
 * entry per window class. The template argument picks the class, and the call's arguments give its
 * number, menu entry, caption and table.
 */
#include "reports/trips/RelatoriosViagens.h"

#include "reports/comum/DescritorComEMail.h"
#include "reports/trips/frmRel00338.h"
#include "reports/trips/frmRel00339.h"
#include "reports/trips/frmRel00340.h"
#include "reports/trips/frmRel00341.h"
#include "reports/trips/frmRel00343.h"
#include "reports/trips/frmRel00345.h"
#include "reports/trips/frmRel00347.h"
#include "reports/trips/frmRel00359.h"

namespace zov::reports {

shell::ListaJanelas JanelasRelatoriosViagens() {
    // The requisitions follow the index of their Menu_364 entry, not the window number, which is
    // why 359 at index 6 stands before 347 at index 9. Each number repeats the digits of its class
    // name and should change with it.
    return {
        // Trips out and returns.
        DescritorComEMail<frmRel00338>(338, "Menu_338(0)", "Protocolo de Saída", "Viagem"),
        DescritorComEMail<frmRel00339>(339, "Menu_338(1)", "Saída por Período", "Viagem"),
        DescritorComEMail<frmRel00340>(340, "Menu_338(2)", "Protocolo de Retorno", "Retorno"),
        DescritorComEMail<frmRel00341>(341, "Menu_338(3)", "Retorno por Período", "Retorno"),
        // Requisitions and parts by vehicle.
        DescritorComEMail<frmRel00343>(343, "Menu_364(4)", "Requisição de Abastecimento", "Abastecimento"),
        DescritorComEMail<frmRel00345>(345, "Menu_364(5)", "Reposição de Peças", "Reposicao"),
        DescritorComEMail<frmRel00359>(359, "Menu_364(6)", "Reposição de Peças por Veículo", "Reposicao"),
        DescritorComEMail<frmRel00347>(347, "Menu_364(9)", "Requisição de Serviços", "Servicos"),
    };
}

} // namespace zov::reports
