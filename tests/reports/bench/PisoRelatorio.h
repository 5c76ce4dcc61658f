#pragma once

// A report's floor for the report benchmark: the time its own statements take run alone through
// SQLite (piso/PisoSql.h), plus its pages at the page engine's own rate on a plain list. The
// report's time over this floor is the cost of everything between the two.

#include "piso/PisoSql.h"

namespace zov::bench {

// Milliseconds a page of the page engine writing a plain list of `paginas` pages to a PDF file.
double MsPorPagina(int paginas);

// The items a page of that list places (its heading's and its rows'), for a floor charged per item.
int ItensPorPaginaDaLista();

// While it lives, counts the items the runs place on pages (values, lines, boxes, pictures; not the
// report commands, empty values without a line or box, nor what a page search only measures).
class ContaItens {
public:
    ContaItens();
    ~ContaItens();
    ContaItens(const ContaItens&) = delete;
    ContaItens& operator=(const ContaItens&) = delete;
    long long itens() const { return itens_; }

private:
    long long itens_ = 0;
};

} // namespace zov::bench
