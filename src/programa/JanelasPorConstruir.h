#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::programa {

// The windows the menu names that are not built yet: descriptors without a factory, so that their
// menu items stay disabled while their rights (screen number, rights tables) are already kept.
// A subsystem that builds one of them moves its descriptor into its own list.
const shell::ListaJanelas& JanelasPorConstruir();

} // namespace zov::programa
