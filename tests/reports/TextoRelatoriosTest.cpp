// Every report's text export ("Texto (ASCII)") on the generated municipality holds every figure its
// PDF prints (a number placed as a number, with a point or a comma), as often: Courier's characters
// are wider than the graphic fonts', so the character page must make room for each figure instead
// of cutting its last digits or gluing it to the next label.
#include "bench/EntradaBench.h"
#include "output/UnidadeRelatorios.h"

#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "output/Costuras.h"
#include "output/CorpoRelatorio.h"
#include "output/EstadoSaida.h"
#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace zov;

namespace {

const QDateTime kEmissao(QDate(2026, 3, 31), QTime(10, 0));

// The figures of a text: numbers with a point or a comma ("2.023,085", "199999,998", "01.01.001"),
// standing apart from letters and digits, with how often each stands there. A figure cut
// ("2.023,0") or glued to a word ("199999,998Total") is not the figure.
QHash<QString, int> Figuras(const QString& texto) {
    static const QRegularExpression kFigura(QStringLiteral(R"((?<![\w.,])\d+(?:[.,]\d+)+(?!\w))"));
    QHash<QString, int> figuras;
    for (auto it = kFigura.globalMatch(texto); it.hasNext();)
        ++figuras[it.next().captured()];
    return figuras;
}

// The figures that every page of a PDF's text (pages split by form feeds) holds.
QSet<QString> FigurasDeTodaPagina(const QString& texto) {
    QStringList paginas = texto.split(u'\f');
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    QSet<QString> comuns;
    for (qsizetype p = 0; p < paginas.size(); ++p) {
        const QList<QString> desta = Figuras(paginas[p]).keys();
        const QSet<QString> conjunto(desta.begin(), desta.end());
        comuns = p == 0 ? conjunto : comuns.intersect(conjunto);
    }
    return comuns;
}

QString TextoDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The whole report as the printer gets it, into a PDF: its pages break where the text export's do
// not (the text export steps by whole Courier lines), so both hold the whole report. The texts of
// the numbers it places (not the descriptions, whose text layout may cut them to their column).
QSet<QString> GravaPdf(const bench::EntradaBench& e, const QString& arquivo) {
    auto corpo = e.corpo();
    corpo->vgDataEmissao = kEmissao;
    output::MolduraPagina moldura(*corpo);
    output::SuperficieImpressora pdf(QString(), arquivo);
    QSet<QString> numeros;
    {
        auto colocados = output::costuras::TextoColocado.EmTeste([&](const QString& texto, const QRectF&, bool figura) {
            if (figura)
                numeros.insert(texto);
        });
        EXPECT_EQ(moldura.ProssegueExecucao(pdf, output::Navega::RelatorioInteiro), QString());
    }
    return numeros;
}

QString ExportaTexto(const bench::EntradaBench& e, const QString& arquivo) {
    auto corpo = e.corpo();
    corpo->vgDataEmissao = kEmissao;
    corpo->vgModo.exporta = output::Exporta::Texto;
    output::MolduraPagina moldura(*corpo);
    output::SuperficieImagem pagina(corpo->PapelRelatorio());
    EXPECT_EQ(moldura.ProssegueExecucao(pagina, output::Navega::RelatorioInteiro, output::Exporta::Texto, arquivo),
              QString());
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    return QString::fromLatin1(f.readAll());
}

TEST(TextoDosRelatorios, EveryFigureOfThePdfStandsWholeInTheTextExport) {
    output::teste::AplicacaoDeTeste();
    core::teste::UnidadeDeTeste unidade;
    unidade.usaMunicipio(0.05);
    ASSERT_TRUE(unidade.abre());
    QTemporaryDir pasta;
    int figurasVistas = 0;
    for (const bench::EntradaBench& e : bench::TodasEntradas()) {
        SCOPED_TRACE(e.janela.toStdString());
        const QString pdf = pasta.filePath(e.janela + QStringLiteral(".pdf"));
        const QSet<QString> numeros = GravaPdf(e, pdf);
        const QString textoDoPdf = TextoDoPdf(pdf);
        const QHash<QString, int> doPdf = Figuras(textoDoPdf);
        const QHash<QString, int> doTexto = Figuras(ExportaTexto(e, pasta.filePath(e.janela + QStringLiteral(".txt"))));
        const QSet<QString> dasPaginas = FigurasDeTodaPagina(textoDoPdf);
        QStringList faltam;
        for (auto it = doPdf.cbegin(); it != doPdf.cend(); ++it) {
            if (!numeros.contains(it.key()))
                continue; // a number inside a text: a description, the entity's CNPJ
            figurasVistas += it.value();
            // A figure of every page's heading (the entity's CNPJ) is there as often as the pages,
            // which the text export breaks elsewhere: it needs to be there, whole.
            const int vezes = dasPaginas.contains(it.key()) ? 1 : it.value();
            if (doTexto.value(it.key()) < vezes)
                faltam << QStringLiteral("%1 (%2 of %3)").arg(it.key()).arg(doTexto.value(it.key())).arg(it.value());
        }
        faltam.sort();
        EXPECT_TRUE(faltam.isEmpty()) << faltam.size() << " figures not whole in the text export: "
                                      << faltam.mid(0, 20).join(QStringLiteral("; ")).toStdString();
    }
    EXPECT_GT(figurasVistas, 1000);
}

} // namespace
