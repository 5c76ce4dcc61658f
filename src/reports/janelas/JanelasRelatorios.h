#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::reports {

// The report windows of one family, in menu order. Each window made has its e-mail destination
// installed.

// Trips out and returns, requisitions and parts by vehicle.
shell::ListaJanelas JanelasRelatoriosViagens();
// The consumption and expense statements.
shell::ListaJanelas JanelasRelatoriosConsumo();
// The authorisation voucher, fill-ups by secretariat and by contract, the distribution report, the
// plate consult print and the contract reports.
shell::ListaJanelas JanelasRelatoriosAbastecimento();
// The service-order document, the record sheet, the fines statement, services by vehicle, monthly
// licensing and the parts replacement reports.
shell::ListaJanelas JanelasRelatoriosVeiculos();

} // namespace zov::reports
