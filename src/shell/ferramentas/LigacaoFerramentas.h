#pragma once

#include <QString>

#include <functional>

namespace zov::shell {

class mdiZOV;
struct ServicosPrincipal;

// Wires the main window's tools on the data windows (search, filter, totals, grid commands) to the
// main window that principal gives (nullptr before it exists).
// The information box of the tools (the totals); tests record it instead.
std::function<void(const QString& texto)>& InformaFerramentas();

void LigaFerramentas(ServicosPrincipal& servicos, std::function<mdiZOV*()> principal);

} // namespace zov::shell
