#pragma once

#include "reports/comum/DefinicaoLista.h"

namespace zov::reports {

// The registry lists as data: the secretariats (screen 328) and the four auxiliary registries of
// the fleet database (331 trip natures, 332 service types, 333 replacement parts, 334 fuels and
// lubricants).
const DefinicaoLista& ListaSecretarias();
// formId 331 to 334; any other gives the list of 331.
const DefinicaoLista& ListaAuxiliar(long formId);

} // namespace zov::reports
