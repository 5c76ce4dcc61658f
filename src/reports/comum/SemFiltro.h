#pragma once

namespace zov::output {
class TelaRelatorioBase;
}

namespace zov::reports {

// For a report whose rows the user's filter does not choose: hides the filter button and the
// criterion box that shows the filter, and frees the names txtCp(4) and Label(4) for the window's
// own fields.
void SemFiltro(output::TelaRelatorioBase& tela);

} // namespace zov::reports
