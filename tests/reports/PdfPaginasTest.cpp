// The long reports' PDF pages on the generated municipality: drawn as each page is laid out (the
// whole-report run, and the print of the whole report from the preview), they read (pdftotext
// -layout) page for page as the same pages drawn through a page list, where the frame lays every
// listed page out before it draws it.
// Every report's first pages on the whole generated municipality keep their body above the footer.
#include "bench/EntradaBench.h"
#include "output/UnidadeRelatorios.h"

#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "output/CorpoRelatorio.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zov;

namespace {

QStringList TextoDasPaginas(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!paginas.isEmpty() && paginas.last().isEmpty())
        paginas.removeLast();
    return paginas;
}

// The report's PDF with a fixed issue date; paginas empty = the whole report.
int GravaPdf(const bench::EntradaBench& e, const QString& arquivo, const QList<int>& paginas) {
    auto corpo = e.corpo();
    corpo->vgDataEmissao = QDateTime(QDate(2026, 3, 31), QTime(10, 0));
    output::MolduraPagina moldura(*corpo);
    moldura.vgPaginas = paginas;
    output::SuperficieImpressora pdf(QString(), arquivo);
    EXPECT_EQ(moldura.ProssegueExecucao(pdf, output::Navega::RelatorioInteiro), QString());
    return moldura.paginasProduzidas;
}

// The report printed into a PDF from the preview that shows its first page.
void ImprimeDaPrevia(const bench::EntradaBench& e, const QString& arquivo) {
    auto corpo = e.corpo();
    corpo->vgDataEmissao = QDateTime(QDate(2026, 3, 31), QTime(10, 0));
    output::MolduraPagina moldura(*corpo);
    output::SuperficieImagem figura(corpo->PapelRelatorio());
    EXPECT_EQ(moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro), QString());
    EXPECT_EQ(moldura.preview.vgContaPg, 1);
    output::SuperficieImpressora pdf(QString(), arquivo);
    EXPECT_EQ(moldura.ProssegueExecucao(pdf, output::Navega::RelatorioInteiro), QString());
}

TEST(PdfDosRelatorios, PagesDrawnAsLaidOutReadAsPagesLaidOutFirst) {
    output::teste::AplicacaoDeTeste();
    core::teste::UnidadeDeTeste unidade;
    unidade.usaMunicipio(0.05);
    ASSERT_TRUE(unidade.abre());
    QTemporaryDir pasta;
    // The vouchers of a month, the parts by secretariat, the consumption and fill-up reports: the
    // longest reports, with page headings, running totals and closing blocks.
    const QStringList relatorios = {QStringLiteral("frmRel00395"), QStringLiteral("frmRel00377"),
                                    QStringLiteral("frmRel00441"), QStringLiteral("frmRel00351"),
                                    QStringLiteral("frmRel00401")};
    int vistos = 0;
    for (const bench::EntradaBench& e : bench::TodasEntradas()) {
        if (!relatorios.contains(e.janela))
            continue;
        SCOPED_TRACE(e.janela.toStdString());
        ++vistos;
        const QString inteiro = pasta.filePath(e.janela + QStringLiteral("-inteiro.pdf"));
        const int n = GravaPdf(e, inteiro, {});
        ASSERT_GE(n, 2) << "a report of several pages";
        QList<int> todas;
        for (int p = 1; p <= n; ++p)
            todas << p;
        const QString listado = pasta.filePath(e.janela + QStringLiteral("-lista.pdf"));
        ASSERT_EQ(GravaPdf(e, listado, todas), n);
        const QString daPrevia = pasta.filePath(e.janela + QStringLiteral("-previa.pdf"));
        ImprimeDaPrevia(e, daPrevia);
        const QStringList a = TextoDasPaginas(inteiro);
        const QStringList b = TextoDasPaginas(listado);
        const QStringList c = TextoDasPaginas(daPrevia);
        ASSERT_EQ(a.size(), n);
        ASSERT_EQ(b.size(), n);
        ASSERT_EQ(c.size(), n);
        for (int p = 0; p < n; ++p) {
            ASSERT_EQ(a[p], b[p]) << "página " << p + 1;
            ASSERT_EQ(a[p], c[p]) << "página " << p + 1 << " impressa da prévia";
        }
    }
    EXPECT_EQ(vistos, relatorios.size());
}

// The words of each page of a PDF with their boxes, in points from the page's top (pdftotext -bbox).
struct Palavra {
    QString texto;
    double topo, base;
};
QList<QList<Palavra>> PalavrasDasPaginas(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    static const QRegularExpression kPalavra(
        QStringLiteral(R"re(<word xMin="[^"]+" yMin="([^"]+)" xMax="[^"]+" yMax="([^"]+)">([^<]*)</word>)re"));
    QList<QList<Palavra>> paginas;
    for (const QString& linha : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (linha.contains(QStringLiteral("<page ")))
            paginas.append(QList<Palavra>());
        else if (const auto m = kPalavra.match(linha); m.hasMatch() && !paginas.isEmpty())
            paginas.last().append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return paginas;
}

// Whatever the data, a page's body ends above its footer: the rule the footer line ("Carvelo - "
// and the working year) hangs under, a millimetre over it. A block whose room a body measured short
// (a secretariat's first fine without its heads) printed its last row over the rule and the footer.
TEST(PdfDosRelatorios, EveryPageKeepsItsBodyAboveTheFooter) {
    output::teste::AplicacaoDeTeste();
    core::teste::UnidadeDeTeste unidade;
    unidade.usaMunicipio(1.0, 1, 2026);
    ASSERT_TRUE(unidade.abre());
    QTemporaryDir pasta;
    constexpr double kRegua = 72.0 / 25.4; // 1 mm in points
    // The first 60 pages of each report: every kind of block meets a page's end many times there
    // (the vouchers and requisitions of a month run to thousands of pages of the same form).
    QList<int> primeiras;
    for (int p = 1; p <= 60; ++p)
        primeiras << p;
    int comRodape = 0;
    for (const bench::EntradaBench& e : bench::TodasEntradas()) {
        SCOPED_TRACE(e.janela.toStdString());
        const QString arquivo = pasta.filePath(e.janela + QStringLiteral(".pdf"));
        GravaPdf(e, arquivo, primeiras);
        const QList<QList<Palavra>> paginas = PalavrasDasPaginas(arquivo);
        for (qsizetype n = 0; n < paginas.size(); ++n) {
            double rodape = 1e9;
            for (const Palavra& w : paginas[n])
                if (w.texto.startsWith(QStringLiteral("Carvelo")))
                    rodape = std::min(rodape, w.topo);
            if (rodape == 1e9)
                continue;
            ++comRodape;
            for (const Palavra& w : paginas[n])
                if (w.topo < rodape - 0.5) {
                    EXPECT_LE(w.base, rodape - kRegua + 0.5)
                        << "page " << n + 1 << ": \"" << w.texto.toStdString() << "\" runs into the footer";
                }
        }
        if (::testing::Test::HasFailure())
            return; // one report's fault is enough to read
    }
    EXPECT_GT(comRodape, 0);
}

} // namespace
