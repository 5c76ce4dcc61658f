/*
 * Measures the page engine on a plain long list, as a yardstick for the reports: the milliseconds
 * a page takes and the items a page holds. Both runs print the whole list to a PDF in a temporary
 * folder that is removed at the end.
 */
#include "bench/PisoRelatorio.h"

#include "output/ListaLonga.h"

#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>

namespace zov::bench {

double MsPorPagina(int paginas) {
    output::teste::ListaLonga corpo(output::teste::ListaLonga::kLinhasPorPagina * paginas);
    // Declared before the printer surface and so destroyed after it: the folder outlives whatever
    // writes into it.
    QTemporaryDir pasta;
    output::MolduraPagina moldura(corpo);
    output::SuperficieImpressora pdf(QString(), pasta.filePath(QStringLiteral("lista.pdf")));
    QElapsedTimer relogio;
    // Started after the setup, so only the run itself is timed. 30,000,000 ns over 3 pages give 10
    // ms a page; the max avoids a division by zero when no page came out.
    relogio.start();
    moldura.ProssegueExecucao(pdf, output::Navega::RelatorioInteiro);
    return relogio.nsecsElapsed() / 1e6 / std::max(1, moldura.paginasProduzidas);
}

long long ContaItens(const std::vector<PaginaGravada>& paginas) {
    long long itens = 0;
    for (const PaginaGravada& pagina : paginas) {
        for (const ItemGravado& item : pagina) {
            // An empty value places nothing but its format's line or box.
            const QVariant& valor = item.valor;
            // Invalid, null and empty text all count as empty; a zero does not.
            const bool vazio = !valor.isValid() || valor.isNull() ||
                               (valor.typeId() == QMetaType::QString && valor.toString().isEmpty());
            if (!vazio || item.formato.contains(QLatin1String("LIN=")) || item.formato.contains(QLatin1String("BOX=")))
                ++itens;
        }
    }
    return itens;
}

int ItensPorPaginaDaLista() {
    constexpr int kPaginas = 3;
    output::teste::ListaLonga corpo(output::teste::ListaLonga::kLinhasPorPagina * kPaginas);
    QTemporaryDir pasta;
    output::MolduraPagina moldura(corpo);
    output::SuperficieImpressora pdf(QString(), pasta.filePath(QStringLiteral("lista.pdf")));
    // Must exist before the run, as its pages are read afterwards.
    GravaPaginas grava;
    moldura.ProssegueExecucao(pdf, output::Navega::RelatorioInteiro);
    // Whole division drops the remainder: 200 items over 3 pages give 66.
    return int(ContaItens(grava.paginas()) / std::max(1, moldura.paginasProduzidas));
}

} // namespace zov::bench
