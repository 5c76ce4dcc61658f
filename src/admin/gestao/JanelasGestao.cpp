#include "admin/gestao/JanelasGestao.h"

namespace zov::admin {

shell::ListaJanelas JanelasGestao() {
    return {};
}

} // namespace zov::admin
