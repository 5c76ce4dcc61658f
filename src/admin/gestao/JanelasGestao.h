#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::admin {

// Administration: users and rights, backup and restore, managing units.
shell::ListaJanelas JanelasGestao();

} // namespace zov::admin
