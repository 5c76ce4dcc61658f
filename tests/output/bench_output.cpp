// Benchmark (not a test): a 1,000-page list rendered by the page engine to a PDF file and to the
// preview picture page by page. Prints pages per second of each run (median of five) beside the aim
// for the PDF file, and the PDF file's time beside its floor: Qt's own PDF writer drawing the same
// pages' items, recorded once, alone (both orders, medians of five, with the machine's load).
// Then the process's peak memory (VmHWM) with a preview of 100 and of 999 pages shown page by page
// to its last, each in a process of its own, beside the aim (under 120 MB, no growth with pages).
#include "apoio/AjudaBench.h"
#include "apoio/CargaMaquina.h"
#include "apoio/PicoMemoria.h"
#include "ListaLonga.h"

#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QFile>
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

// Records each page's items as the page engine draws them (the preview's page by page run).
class SuperficieGravada : public SuperficiePagina {
public:
    QPaintDevice& Dispositivo() override { return m_pagina; }
    void Limpa() override {
        EncerraPintor();
        m_pagina = QPicture();
    }
    void NovaPagina() override { Limpa(); }
    QPicture Pagina() {
        EncerraPintor();
        return m_pagina;
    }

private:
    QPicture m_pagina;
};

std::vector<QPicture> GravaPaginas(CorpoRelatorio& corpo) {
    std::vector<QPicture> paginas;
    MolduraPagina moldura(corpo);
    SuperficieGravada gravada;
    moldura.ProssegueExecucao(gravada, Navega::RelatorioInteiro);
    paginas.push_back(gravada.Pagina());
    while (moldura.preview.podeAvancar) {
        moldura.ProssegueExecucao(gravada, Navega::Proxima);
        paginas.push_back(gravada.Pagina());
    }
    return paginas;
}

// Qt's PDF writer alone drawing the recorded pages on A4 at the printer's resolution; ms.
double QtDesenha(const std::vector<QPicture>& paginas, const QString& arquivo) {
    QElapsedTimer t;
    t.start();
    QPdfWriter escritor(arquivo);
    escritor.setPageSize(QPageSize(QPageSize::A4));
    escritor.setResolution(1200);
    // No scaling of the painter: a picture's playback already scales its recorded resolution to
    // the device's, so the pages come out at their own size (a scaled painter drew them many times
    // too large, mostly off the page, which Qt's writer then had less to write of).
    QPainter pintor(&escritor);
    for (size_t i = 0; i < paginas.size(); ++i) {
        if (i > 0) escritor.newPage();
        pintor.drawPicture(0, 0, paginas[i]);
    }
    pintor.end();
    return t.nsecsElapsed() / 1e6;
}

double PdfDoMotor(CorpoRelatorio& corpo, const QString& arquivo) {
    MolduraPagina moldura(corpo);
    SuperficieImpressora impressora(QString(), arquivo);
    QElapsedTimer t;
    t.start();
    moldura.ProssegueExecucao(impressora, Navega::RelatorioInteiro);
    return t.nsecsElapsed() / 1e6;
}

// The page engine's PDF file over Qt's writer drawing the same items, in both orders.
void ComparaComQt(CorpoRelatorio& corpo, const QString& pasta) {
    constexpr double kMeta = 1.1;
    const std::vector<QPicture> paginas = GravaPaginas(corpo);
    std::vector<double> motor[2], qt[2];
    for (int rodada = 0; rodada < 10; ++rodada) {
        const int ordem = rodada % 2; // 0: the page engine first
        // Each write makes a new file: overwriting the last round's file was fast and slow in turn
        // (by the file's turn, whichever side wrote it), which the orders then split unevenly.
        for (const char* nome : {"/motor.pdf", "/qt.pdf"}) QFile::remove(pasta + QString::fromUtf8(nome));
        auto nosso = [&] { motor[ordem].push_back(PdfDoMotor(corpo, pasta + QStringLiteral("/motor.pdf"))); };
        auto deQt = [&] { qt[ordem].push_back(QtDesenha(paginas, pasta + QStringLiteral("/qt.pdf"))); };
        if (ordem == 0)
            nosso(), deQt();
        else
            deQt(), nosso();
    }
    for (int o = 0; o < 2; ++o)
        std::printf("PDF %s: page engine %.1f ms / Qt's writer alone %.1f ms (%zu pages) = %.2f (aim %.1f or less); "
                    "load %.1f\n",
                    o == 0 ? "engine first" : "Qt first    ", Mediana(motor[o]), Mediana(qt[o]), paginas.size(),
                    Mediana(motor[o]) / std::max(0.001, Mediana(qt[o])), kMeta, zov::teste::CargaDaMaquina());
}

// A preview of the list's first `paginas` pages shown page by page to its last, still open when
// the peak is read: the peak (MB) printed alone, for the parent process to read.
int PicoDaPrevia(int paginas) {
    ListaLonga corpo(ListaLonga::kLinhasPorPagina * paginas);
    MolduraPagina moldura(corpo);
    SuperficieImagem figura(corpo.PapelRelatorio());
    moldura.ProssegueExecucao(figura, Navega::RelatorioInteiro);
    figura.Imagem();
    while (moldura.preview.podeAvancar) {
        moldura.ProssegueExecucao(figura, Navega::Proxima);
        figura.Imagem(); // the picture the preview paints
    }
    std::printf("%d %.1f\n", moldura.preview.vgContaPg, zov::teste::PicoMemoriaMb());
    return 0;
}

// The peak memory of a preview of 100 and of 999 pages, each in a fresh process (a peak never
// comes down within a process), and its growth from the one to the other.
void ComparaMemoria() {
    constexpr double kMetaMb = 120;
    double pico[2] = {};
    const int paginas[2] = {100, 999};
    for (int k = 0; k < 2; ++k) {
        const QList<QByteArray> saida =
            zov::teste::PicoEmProcessoProprio({QStringLiteral("--pico-previa"), QString::number(paginas[k])});
        if (saida.size() < 2) {
            std::printf("memory: the %d-page preview did not run\n", paginas[k]);
            return;
        }
        pico[k] = saida.value(1).toDouble();
        std::printf("memory: preview of %s pages shown page by page: peak %.1f MB (aim under %.0f MB)\n",
                    saida.value(0).constData(), pico[k], kMetaMb);
    }
    std::printf("memory: growth from 100 to 999 pages %.1f MB (aim none); load %.1f\n", pico[1] - pico[0],
                zov::teste::CargaDaMaquina());
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_output [--memoria]\n"
    "Mede uma listagem de 1.000 páginas desenhada pelo motor de páginas num arquivo PDF e na figura da\n"
    "prévia, página a página. Imprime as páginas por segundo (mediana de cinco) ao lado da meta do PDF,\n"
    "e o tempo do PDF ao lado do escritor de PDF do Qt desenhando sozinho os mesmos itens. Depois, o pico\n"
    "de memória do processo (VmHWM) com uma prévia de 100 e de 999 páginas vista página a página.\n"
    "  --memoria          só o pico de memória\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    QGuiApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    const QStringList argumentos = app.arguments();
    if (argumentos.size() == 3 && argumentos[1] == QStringLiteral("--pico-previa"))
        return PicoDaPrevia(argumentos[2].toInt());
    if (argumentos.contains(QStringLiteral("--memoria"))) {
        ComparaMemoria();
        return 0;
    }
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
    ComparaComQt(corpo, pasta.path());
    ComparaMemoria();
    return 0;
}
