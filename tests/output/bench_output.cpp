// Benchmark (not a test): a 1,000-page list rendered by the page engine to a PDF file and to the
// preview picture page by page. Prints pages per second of each run (median of five) beside the aim
// for the PDF file.
#include "apoio/AjudaBench.h"
#include "ListaLonga.h"

#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zov::output;
using zov::output::teste::ListaLonga;

namespace {

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_output\n"
    "Mede uma listagem de 1.000 páginas desenhada pelo motor de páginas num arquivo PDF e na figura da\n"
    "prévia, página a página. Imprime as páginas por segundo (mediana de cinco) ao lado da meta do PDF.\n"
    "Sem opções.\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    QGuiApplication app(argc, argv);
    constexpr int kPaginas = 1000;
    ListaLonga corpo(47 * kPaginas);
    QTemporaryDir pasta;
    std::vector<double> pdf, previa;
    for (int vez = 0; vez < 5; ++vez) {
        {
            MolduraPagina moldura(corpo);
            SuperficieImpressora impressora(QString(), pasta.filePath(QStringLiteral("longa.pdf")));
            QElapsedTimer t;
            t.start();
            moldura.ProssegueExecucao(impressora, Navega::RelatorioInteiro);
            pdf.push_back(moldura.paginasProduzidas * 1000.0 / std::max<qint64>(1, t.elapsed()));
        }
        {
            MolduraPagina moldura(corpo);
            SuperficieImagem figura(corpo.PapelRelatorio());
            QElapsedTimer t;
            t.start();
            moldura.ProssegueExecucao(figura, Navega::RelatorioInteiro);
            int paginas = 1;
            while (moldura.preview.podeAvancar) {
                moldura.ProssegueExecucao(figura, Navega::Proxima);
                figura.Imagem(); // the picture the preview paints
                ++paginas;
            }
            previa.push_back(paginas * 1000.0 / std::max<qint64>(1, t.elapsed()));
        }
    }
    constexpr double kAlvoPdf = 500;
    std::printf("PDF: %.1f pages/s (aim %.0f or more); preview page by page: %.1f pages/s (median of 5, %d pages)\n",
                Mediana(pdf), kAlvoPdf, Mediana(previa), kPaginas);
    return 0;
}
