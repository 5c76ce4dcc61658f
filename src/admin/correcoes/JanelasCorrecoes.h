#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::admin {

// Administration: bulk corrections, fill-up deletion and re-pricing, contract links, dBASE import, fixed-width export.
shell::ListaJanelas JanelasCorrecoes();

} // namespace zov::admin
