#include "reports/fuel/RelatoriosAbastecimento.h"

namespace zov::reports {

shell::ListaJanelas JanelasRelatoriosAbastecimento() {
    return {};
}

} // namespace zov::reports
