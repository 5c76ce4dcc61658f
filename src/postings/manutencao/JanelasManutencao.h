#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::lancamentos {

// The maintenance posting windows (parts replacement, other services, service orders).
shell::ListaJanelas JanelasManutencao();

} // namespace zov::lancamentos
