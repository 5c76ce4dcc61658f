#pragma once

#include "shell/janelas/DescritorJanela.h"

namespace zov::lancamentos {

// The fuel posting windows (monthly limits, fill-ups, distribution, the fill-up consult).
shell::ListaJanelas JanelasCombustivel();

} // namespace zov::lancamentos
