#include "admin/correcoes/JanelasCorrecoes.h"

namespace zov::admin {

shell::ListaJanelas JanelasCorrecoes() {
    return {};
}

} // namespace zov::admin
