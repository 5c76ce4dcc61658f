#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::reports {

// The reports of trips, requisitions and parts by vehicle. Each window made has its e-mail
// destination installed.
shell::ListaJanelas JanelasRelatoriosViagens();

} // namespace zov::reports
