#pragma once

#include <functional>

namespace zov::shell {

class mdiZOV;
struct ServicosPrincipal;

// Wires the record operations, navigation and the entry windows' environment to the main window
// that principal gives (nullptr before it exists).
void LigaEntrada(ServicosPrincipal& servicos, std::function<mdiZOV*()> principal);

} // namespace zov::shell
