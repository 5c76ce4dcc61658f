#pragma once

#include "shell/janelas/DescritorJanela.h"

#include <QString>

#include <functional>

namespace zov::shell {

class frmBrowse;
class mdiZOV;
struct ServicosPrincipal;

// Wires the main window's tools on the data windows (search, filter, totals, grid commands) to the
// main window that principal gives (nullptr before it exists).

// Opens a new query grid in the main window's area over the saved query's SQL text (each call a
// window of its own). nullptr, and no window, when the query does not open: the grid has shown
// the reason (a statement that is no plain reading, a table the group may not consult, an error).
frmBrowse* AbreConsulta(mdiZOV& principal, int banco, const QString& sql, const QString& titulo,
                        const QString& filtroInicial = {}, const QString& ordemInicial = {});

// The tool windows opened by class name: the search and the saved-query chooser.
ListaJanelas JanelasFerramentas(std::function<mdiZOV*()> principal);

void LigaFerramentas(ServicosPrincipal& servicos, std::function<mdiZOV*()> principal);

} // namespace zov::shell
