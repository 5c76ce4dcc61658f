#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::lancamentos {

// The trip, fine and due-consult windows.
shell::ListaJanelas JanelasViagens();

} // namespace zov::lancamentos
