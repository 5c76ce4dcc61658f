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
    QTemporaryDir pasta;
    output::MolduraPagina moldura(corpo);
    output::SuperficieImpressora pdf(QString(), pasta.filePath(QStringLiteral("lista.pdf")));
    QElapsedTimer relogio;
    relogio.start();
    moldura.ProssegueExecucao(pdf, output::Navega::RelatorioInteiro);
    return relogio.nsecsElapsed() / 1e6 / std::max(1, moldura.paginasProduzidas);
}

} // namespace zov::bench
