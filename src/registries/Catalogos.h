#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::registries {

// The registry windows (municipality, secretariats, vehicles, drivers, the catalogues, the leased
// and lent vehicles, the transport coordinator, the ambulance roster): one descriptor each.
shell::ListaJanelas JanelasCadastros();

} // namespace zov::registries
