#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::reports {

// The consumption and expense statements. Each window made has its e-mail destination installed.
shell::ListaJanelas JanelasRelatoriosConsumo();

} // namespace zov::reports
