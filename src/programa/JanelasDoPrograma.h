#pragma once

#include "shell/janelas/DescritorJanela.h"

#include <functional>

namespace zov::shell {
class mdiZOV;
}

namespace zov::programa {

// Every window of the program: each subsystem's list of descriptors, the tools' windows (which
// act on the main window that principal gives) and the windows not built yet. The main window's
// services take this list.
shell::ListaJanelas JanelasDoPrograma(std::function<shell::mdiZOV*()> principal);

} // namespace zov::programa
