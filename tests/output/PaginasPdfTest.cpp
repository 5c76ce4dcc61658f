// The PDF file's pages, read back by pdftotext and pdfimages: the 1,000-page list prints the text
// kept in tests/output/data page for page, and a picture drawn on every page is in the file once
// and shown on each page.
#include "ListaLonga.h"

#include "apoio/Espera.h"
#include "apoio/Referencia.h"
#include "output/MolduraPagina.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zov::output;

namespace {

void App() {
    static int argc = 1;
    static char arg0[] = "test";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) {
        new QGuiApplication(argc, argv);
        zov::platform::DefineFonteDaAplicacao();
    }
}

QString Saida(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each page's text (pdftotext -layout ends every page with a form feed).
QStringList TextoDasPaginas(const QString& pdf) {
    QStringList paginas = Saida(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                              .split(u'\f');
    if (!paginas.isEmpty() && paginas.last().isEmpty())
        paginas.removeLast();
    return paginas;
}

QString Resumo(const QString& texto) {
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString GravaPdf(CorpoRelatorio& corpo, const QString& arquivo) {
    MolduraPagina moldura(corpo);
    SuperficieImpressora pdf(QString(), arquivo);
    return moldura.ProssegueExecucao(pdf, Navega::RelatorioInteiro);
}

// The reference: one line a page, "<page> <SHA-256 of the page's text>". ZOV_GRAVA_REFERENCIA
// writes it anew from the build under test, and the run fails (apoio/Referencia.h): only when a
// change of the pages is meant.
const QString kReferencia = QStringLiteral(ZOV_SOURCE_DIR "/tests/output/data/lista_longa_paginas.sha256");

TEST(PaginasPdf, TheThousandPageListPrintsTheKeptTextOnEveryPage) {
    App();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("longa.pdf"));
    teste::ListaLonga corpo(teste::ListaLonga::kLinhasPorPagina * 1000);
    ASSERT_EQ(GravaPdf(corpo, pdf), QString());
    const QStringList paginas = TextoDasPaginas(pdf);
    ASSERT_EQ(paginas.size(), 1000);
    // Every row is on its page, the page's number in its heading.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("DESCRIÇÃO DO SERVIÇO NÚMERO 46")));
    EXPECT_TRUE(paginas[999].contains(QStringLiteral("DESCRIÇÃO DO SERVIÇO NÚMERO 46999")));
    // The heading's 6 mm keeps three digits of the page number.
    EXPECT_TRUE(paginas[999].contains(QRegularExpression(QStringLiteral("PAG:\\s+100\n"))))
        << paginas[999].toStdString();

    if (zov::teste::GravaReferencia()) {
        QByteArray resumos;
        for (qsizetype i = 0; i < paginas.size(); ++i)
            resumos += QStringLiteral("%1 %2\n").arg(i + 1).arg(Resumo(paginas[i])).toLatin1();
        zov::teste::RegravaReferencia(kReferencia, resumos);
        return;
    }
    QFile f(kReferencia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), paginas.size());
    int diferentes = 0;
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        const QString esperado = linhas[i].section(u' ', 1);
        if (Resumo(paginas[i]) != esperado && ++diferentes <= 3)
            ADD_FAILURE() << "página " << i + 1 << " difere da referência:\n" << paginas[i].toStdString();
    }
    EXPECT_EQ(diferentes, 0);
}

// A page heading with a picture: from a file named by the format, or a picture value.
class ComFigura : public CorpoRelatorio {
public:
    ComFigura(QString arquivo, QImage foto) : m_arquivo(std::move(arquivo)), m_foto(std::move(foto)) {}
    QString TituloLog() const override { return {}; }
    Papel PapelRelatorio() const override { return {}; }
    int AbreConsulta() override { return 3 * 20; }
    void Cabecalho(SaidaRelatorio& s, int pagina) override {
        s.ImprimeItem(QString(), 5, 5, QStringLiteral("FIG=%1/20/10").arg(m_arquivo));
        s.ImprimeItem(m_foto, 150, 5, QStringLiteral("FIG=/30/15"));
        s.ImprimeItem(QStringLiteral("PÁGINA %1").arg(pagina), 60, 8);
        vgPosLin = 30;
    }
    bool CabeLinha() const override { return vgPosLin < 30 + 20 * 5; }
    double Linha(SaidaRelatorio& s, int i) override {
        s.ImprimeItem(QStringLiteral("LINHA %1").arg(i), 10, vgPosLin);
        vgPosLin += 5;
        return 0;
    }

private:
    QString m_arquivo;
    QImage m_foto;
};

// pdfimages -list: the object number of each picture shown, by page.
QMap<int, QList<int>> FigurasPorPagina(const QString& pdf) {
    QMap<int, QList<int>> figuras;
    const QStringList linhas = Saida(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    // page num type width height color comp bpc enc interp object ID ...
    for (const QString& linha : linhas.mid(2)) {
        const QStringList c = linha.simplified().split(u' ');
        if (c.size() > 11 && c[2] == u"image")
            figuras[c[0].toInt()] << c[10].toInt();
    }
    return figuras;
}

TEST(PaginasPdf, APictureOnEveryPageIsKeptInTheFileOnce) {
    App();
    QTemporaryDir pasta;
    QImage logotipo(64, 32, QImage::Format_RGB32);
    logotipo.fill(Qt::darkBlue);
    // A FIG file is named without folders ("/" parts its values): it is read from the current folder.
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta.path()));
    const QString arquivo = QStringLiteral("logotipo.png");
    ASSERT_TRUE(logotipo.save(arquivo));
    QImage foto(48, 48, QImage::Format_RGB32);
    foto.fill(Qt::darkRed);
    ComFigura corpo(arquivo, foto);
    const QString pdf = pasta.filePath(QStringLiteral("figuras.pdf"));
    const QString erro = GravaPdf(corpo, pdf);
    QDir::setCurrent(antes);
    ASSERT_EQ(erro, QString());

    const QStringList paginas = TextoDasPaginas(pdf);
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("PÁGINA 3")));
    const QMap<int, QList<int>> figuras = FigurasPorPagina(pdf);
    ASSERT_EQ(figuras.size(), 3) << "a picture on every page";
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(figuras.value(p).size(), 2);
        // The same two objects on every page: each picture is written into the file once.
        EXPECT_EQ(figuras.value(p), figuras.value(1));
    }
    EXPECT_NE(figuras.value(1)[0], figuras.value(1)[1]);
}

} // namespace
