// Benchmark (not a test): a 1,000-page list rendered by the page engine to a PDF file and to the
// preview picture page by page. Prints pages per second of each run (median of three).
#include "output/CorpoRelatorio.h"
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

namespace {

// The auxiliary list's layout: a 12-item heading and 47 rows of two columns a page.
class ListaLonga : public CorpoRelatorio {
public:
    explicit ListaLonga(int linhas) : m_linhas(linhas) {}
    QString TituloLog() const override { return {}; }
    Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    int AbreConsulta() override { return m_linhas; }
    void Cabecalho(SaidaRelatorio& s, int pagina) override {
        vgPosLin = 29.62;
        s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 6.34, QStringLiteral("W=700|L=192|JC=191.79"));
        s.ImprimeItem(QStringLiteral("PREFEITURA MUNICIPAL"), 2.91, 14.81, QStringLiteral("L=192|JC=191.79"));
        s.ImprimeItem(QStringLiteral("RELAÇÃO DE TIPOS DE SERVIÇOS"), 2.91, 19.04, QStringLiteral("L=192|JC=191.79"));
        s.ImprimeItem(QStringLiteral("PAG:"), 186.86, 18.25, QStringLiteral("L=12|JD"));
        s.ImprimeItem(pagina, 193.56, 18.25, QStringLiteral("L=6|JD"), QStringLiteral("9999"));
        s.ImprimeItem(QString(), 1.05, 22.88, QStringLiteral("LIN=B0/1.05/22.88/194.7/22.88"));
        s.ImprimeItem(QString(), 1.05, 251, QStringLiteral("LIN=B0/1.05/251/193.91/251"));
    }
    bool CabeLinha() const override { return vgPosLin + 3.7 <= 250; }
    double Linha(SaidaRelatorio& s, int i) override {
        s.ImprimeItem(QStringLiteral("TIPO %1").arg(i % 9), 1.05, vgPosLin, QStringLiteral("L=78"));
        s.ImprimeItem(QStringLiteral("DESCRIÇÃO DO SERVIÇO NÚMERO %1").arg(i), 83.59, vgPosLin, QStringLiteral("L=110"));
        vgPosLin += 4.7;
        return 1;
    }

private:
    int m_linhas;
};

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    constexpr int kPaginas = 1000;
    ListaLonga corpo(47 * kPaginas);
    QTemporaryDir pasta;
    std::vector<double> pdf, previa;
    for (int vez = 0; vez < 3; ++vez) {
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
    std::printf("PDF: %.1f pages/s; preview page by page: %.1f pages/s (median of 3, %d pages)\n",
                Mediana(pdf), Mediana(previa), kPaginas);
    return 0;
}
