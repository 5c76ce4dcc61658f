#pragma once

// A report's floor for the report benchmark: the time its own statements take run alone through
// SQLite (piso/PisoSql.h), plus its pages at the page engine's own rate: on a plain list, or its
// own pages drawn again alone (ReplicaPaginas.h). The report's time over this floor is the cost of
// everything between the two.

#include "bench/ReplicaPaginas.h"
#include "piso/PisoSql.h"

namespace zov::bench {

// Milliseconds a page of the page engine writing a plain list of `paginas` pages to a PDF file.
double MsPorPagina(int paginas);

// The items a page of that list places (its heading's and its rows'), for a floor charged per item.
int ItensPorPaginaDaLista();

// The items the recorded pages place (values, lines, boxes, pictures; not the empty values without a
// line or box).
long long ContaItens(const std::vector<PaginaGravada>& paginas);

} // namespace zov::bench
