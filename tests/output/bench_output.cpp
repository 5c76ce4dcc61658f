// Benchmark (not a test): a 1,000-page list rendered by the page engine to a PDF file and to the
// preview picture page by page. Prints pages per second of each run (median of five) beside the aim
// for the PDF file, and the PDF file's time beside its floor: Qt's own PDF writer drawing the same
// pages' items, recorded once, alone (both orders, medians of five, with the machine's load).
#include "apoio/AjudaBench.h"
#include "apoio/CargaMaquina.h"
#include "ListaLonga.h"

#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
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
    QPainter pintor(&escritor);
    pintor.scale(1200.0 / paginas.front().logicalDpiX(), 1200.0 / paginas.front().logicalDpiY());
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

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_output\n"
    "Mede uma listagem de 1.000 páginas desenhada pelo motor de páginas num arquivo PDF e na figura da\n"
    "prévia, página a página. Imprime as páginas por segundo (mediana de cinco) ao lado da meta do PDF,\n"
    "e o tempo do PDF ao lado do escritor de PDF do Qt desenhando sozinho os mesmos itens.\n"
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
    ComparaComQt(corpo, pasta.path());
    return 0;
}
