/*
 * Holds the current pop-ups pointer that DefineAtual sets and Atual returns, without owning it.
 */
#include "shell/campos/PopupsCampo.h"

namespace zov::shell {

namespace {
PopupsCampo* gPopups = nullptr;
}

PopupsCampo* PopupsCampo::Atual() {
    return gPopups;
}

void PopupsCampo::DefineAtual(PopupsCampo* popups) {
    gPopups = popups;
}

} // namespace zov::shell
