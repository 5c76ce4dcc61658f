#pragma once

#include "reports/comum/DefinicaoLista.h"
#include "shell/janelas/DescritorJanela.h"

#include <functional>

namespace zov::output {
class TelaRelatorioBase;
}

namespace zov::reports {

// The window descriptor of a list report, read from its definition: class "frmRelNNNNN" and menu
// item "Menu_RelNNNNN" from the screen number, the caption, the report opener, the definition's
// table as the rights table. The window is a TelaLista of the definition unless janela makes
// another (a class that other code names); either way it gets its e-mail destination.
shell::DescritorJanela DescritorLista(const DefinicaoLista& definicao,
                                      std::function<output::TelaRelatorioBase*()> janela = {});

} // namespace zov::reports
