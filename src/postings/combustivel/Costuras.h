#pragma once

#include "engine/Costura.h"

namespace zov::lancamentos::costuras {

// Called once per distribution's generation after its numbers are drawn and before its unit of work
// opens: a test lets another station generate or plan there.
inline Costura<void()> AntesDaUnidadeDaGeracao;

} // namespace zov::lancamentos::costuras
