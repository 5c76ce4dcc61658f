#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::reports {

// The fuel reports: the authorisation voucher, fill-ups by secretariat and by contract, the distribution report, the plate consult print and the contract reports.
shell::ListaJanelas JanelasRelatoriosAbastecimento();

} // namespace zov::reports
