#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::audit_export {

// The audit court's monthly files: the export window, the review windows and the critique window.
shell::ListaJanelas JanelasExportacaoTCE();

} // namespace zov::audit_export
