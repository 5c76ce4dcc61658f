// The long reports' PDF pages on the generated municipality: drawn as each page is laid out (the
// whole-report run, and the print of the whole report from the preview), they read (pdftotext
// -layout) page for page as the same pages drawn through a page list, where the frame lays every
// listed page out before it draws it.
#include "bench/EntradaBench.h"

#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "output/CorpoRelatorio.h"
#include "output/MolduraPagina.h"
#include "output/SuperficiePagina.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QProcess>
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
    static int argc = 1;
    static char arg0[] = "test";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) {
        new QApplication(argc, argv);
        zov::platform::DefineFonteDaAplicacao();
    }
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

} // namespace
