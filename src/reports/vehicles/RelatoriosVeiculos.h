#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::reports {

// The vehicle reports: the service-order document, the record sheet, the fines statement, services by vehicle, monthly licensing and the parts replacement reports.
shell::ListaJanelas JanelasRelatoriosVeiculos();

} // namespace zov::reports
