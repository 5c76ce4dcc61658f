#pragma once

// A report's own pages without the report: the items its run placed, recorded page by page, then
// drawn again by the page engine alone into a PDF file. The time of that drawing is the part of a
// report's floor its pages take (bench_relatorios).

#include "output/SuperficiePagina.h"
#include "output/Costuras.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace zov::bench {

// One item as SaidaRelatorio::ImprimeItem was given it.
struct ItemGravado {
    QVariant valor;
    double x = 0, y = 0;
    QString formato, mascara;
};
using PaginaGravada = std::vector<ItemGravado>;

// While it lives, records the items of every page the runs draw (output::costuras::ItemImpresso),
// a page beginning at each page command. The report commands themselves are left out: the frame
// that draws the pages again places its own.
class GravaPaginas {
public:
    GravaPaginas();
    GravaPaginas(const GravaPaginas&) = delete;
    GravaPaginas& operator=(const GravaPaginas&) = delete;
    const std::vector<PaginaGravada>& paginas() const { return paginas_; }

private:
    std::vector<PaginaGravada> paginas_;
    decltype(output::costuras::ItemImpresso)::Troca vigia_;
};

// Milliseconds the page frame and engine take to draw the recorded pages, one page each, on
// papel into a PDF file at arquivo: no database, no report logic.
double ReplicaMs(const std::vector<PaginaGravada>& paginas, const output::Papel& papel, const QString& arquivo);

} // namespace zov::bench
