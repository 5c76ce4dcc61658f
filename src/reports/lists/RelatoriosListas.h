#pragma once

#include "shell/janelas/DescritorJanela.h"

class QWidget;

namespace zov::reports {

// The registry list reports ("frmRel00328", "frmRel00331" to "frmRel00334") and the oil and tyre
// change reports ("frmRel00434", "frmFrm437"). Each window made has its e-mail destination installed.
shell::ListaJanelas JanelasRelatoriosListas();

// The preview shown in place of a report window of this program while that window is hidden
// behind it (its vgFP when vgVisivel is false); nullptr otherwise.
QWidget* PreviewDoRelatorio(QWidget* relatorio);

} // namespace zov::reports
