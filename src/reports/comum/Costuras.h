#pragma once

#include "engine/Costura.h"

namespace zov::reports::costuras {

// The number NumeroDaPagina prints instead of the page's own: a test numbers a short report's pages
// as those of a long one (page 16860, 99999).
inline Costura<int(int pagina)> NumeroImpresso;

} // namespace zov::reports::costuras
