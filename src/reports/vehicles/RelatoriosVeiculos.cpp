#include "reports/vehicles/RelatoriosVeiculos.h"

namespace zov::reports {

shell::ListaJanelas JanelasRelatoriosVeiculos() {
    return {};
}

} // namespace zov::reports
