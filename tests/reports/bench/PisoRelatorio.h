#pragma once

// A report's floor for the report benchmark: the time its own statements take run alone through
// SQLite (piso/PisoSql.h), plus its pages at the page engine's own rate on a plain list. The
// report's time over this floor is the cost of everything between the two.

#include "piso/PisoSql.h"

namespace zov::bench {

// Milliseconds a page of the page engine writing a plain list of `paginas` pages to a PDF file.
double MsPorPagina(int paginas);

} // namespace zov::bench
