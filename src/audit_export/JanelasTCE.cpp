#include "audit_export/JanelasTCE.h"

namespace zov::audit_export {

shell::ListaJanelas JanelasExportacaoTCE() {
    return {};
}

} // namespace zov::audit_export
