#pragma once

#include <functional>

namespace zov::shell {

class mdiZOV;
struct ServicosPrincipal;

// Wires the main window's tools on the data windows (search, filter, totals, grid commands) to the
// main window that principal gives (nullptr before it exists).
void LigaFerramentas(ServicosPrincipal& servicos, std::function<mdiZOV*()> principal);

} // namespace zov::shell
