// The grid print and export window and the grid graph, over a grid of vehicles held in an item
// model (the data windows' browse grid answers the same source interface).
#include "UnidadeRelatorios.h"

#include "apoio/Espera.h"
#include "destinos/NomeNoDestino.h"
#include "core/base/Costuras.h"
#include "core/base/Separadores.h"
#include "output/DadosGrafico.h"
#include "output/EstadoSaida.h"
#include "output/FonteGrade.h"
#include "output/SaidaRelatorio.h"
#include "output/SelecaoImpressora.h"
#include "output/TextoGrade.h"
#include "output/frmConfGraf.h"
#include "output/frmGrafico.h"
#include "output/frmImpCons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChartView>

#include <algorithm>
#include <optional>

using namespace zov;
using namespace zov::output;
using namespace zov::output::teste;

namespace {

QList<ColunaGrade> ColunasVeiculos() {
    const auto c = [](const char* titulo, const char* campo, int tipo, int largura, int tamanho = 0,
                      const char* mascara = "", bool visivel = true) {
        ColunaGrade col;
        col.titulo = QString::fromUtf8(titulo);
        col.campo = QString::fromUtf8(campo);
        col.tipo = tipo;
        col.larguraTwips = largura;
        col.tamanho = tamanho;
        col.mascara = QString::fromUtf8(mascara);
        col.visivel = visivel;
        return col;
    };
    return {c("Placa", "Placa", TipoCampo::Texto, 900, 8),
            c("Descrição", "Descricao_v", TipoCampo::Texto, 2500, 10),
            c("Ano", "Ano", TipoCampo::Inteiro, 600),
            c("Km rodados", "Km_rodados", TipoCampo::Longo, 1200, 0, "999.999.999"),
            c("Valor", "Valor", TipoCampo::Moeda, 1400, 0, "999.999.999,99"),
            c("Ativo", "Ativo", TipoCampo::SimNao, 500),
            c("Compra", "Data_compra", TipoCampo::Data, 1100, 0, "99/99/9999"),
            c("Foto", "Foto", TipoCampo::Binario, 800),
            c("Oculta", "Oculta", TipoCampo::Duplo, 800, 0, "", false)};
}

class Grade : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AplicacaoDeTeste();
        core::DefineSepDecimal(QStringLiteral(","));
    }
    void SetUp() override {
        modelo.setColumnCount(9);
        for (int i = 0; i < 150; ++i)
            Linha({QStringLiteral("ABC%1").arg(1000 + i), QStringLiteral("VEÍCULO %1").arg(i + 1), 2000 + i % 20,
                   1000 * (i + 1), 1500.25 + i, i % 2 == 0, QDate(2020, 1 + i % 12, 1 + i % 28), QByteArray("x"), 1.5});
    }
    void Linha(const QVariantList& v) {
        QList<QStandardItem*> itens;
        for (const QVariant& x : v) {
            auto* item = new QStandardItem;
            item->setData(x, Qt::EditRole);
            itens << item;
        }
        modelo.appendRow(itens);
    }
    QStandardItemModel modelo;
    FonteGradeModelo fonte{QStringLiteral("Veículos - Cadastro de Veículos"), ColunasVeiculos(), modelo};
    QTemporaryDir pasta;
};

TEST_F(Grade, SdfAndDelimitedFilesByteForByte) {
    QStandardItemModel m;
    m.setColumnCount(9);
    modelo.clear();
    modelo.setColumnCount(9);
    Linha({QStringLiteral("ABC1234"), QStringLiteral("ABC"), 2019, 123456, 1234.5, true, QDate(2021, 3, 7), QByteArray("x"), 1.0});
    Linha({QStringLiteral("XYZ"), QStringLiteral("A;B \"C\""), QVariant(), QVariant(), QVariant(), false, QVariant(), QVariant(), QVariant()});
    Linha({QVariant(), QStringLiteral(" lado "), 7, 0, 0.0, true, QDate(1999, 12, 31), QVariant(), QVariant()});
    // Money as the database gives it: a decimal value.
    Linha({QStringLiteral("DEC1"), QStringLiteral("MOEDA"), 2020, 5, QVariant::fromValue(Decimal::parse(u"4321,05").value()),
           false, QVariant(), QVariant(), QVariant()});
    const QString sdf = pasta.filePath(QStringLiteral("v.sdf"));
    QString erro;
    ASSERT_TRUE(TextoGrade::Grava(fonte, true, {}, {}, sdf, &erro)) << erro.toStdString();
    QFile f(sdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Placa 8, Descricao 10, Ano 4, Km mask 11 - 2 dots = 9, Valor mask 14 - 2 dots = 12, Ativo, Data.
    const QByteArray esperadoSdf = "ABC1234 ABC       2019  123.456    1.234,50107/03/2021\r\n"
                                   "XYZ     A;B \"C\"                            0\r\n"
                                   "         lado        7        0        0,00131/12/1999\r\n"
                                   "DEC1    MOEDA     2020        5    4.321,050\r\n";
    EXPECT_EQ(f.readAll().toStdString(), esperadoSdf.toStdString());
    const QString csv = pasta.filePath(QStringLiteral("v.txt"));
    ASSERT_TRUE(TextoGrade::Grava(fonte, false, QStringLiteral(";"), QStringLiteral("\""), csv, &erro));
    QFile g(csv);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray esperadoCsv = "ABC1234;ABC;2019;123456;1234.5;true;07/03/2021\r\n"
                                   "XYZ;\"A;B \"\"C\"\"\";;;;false;\r\n"
                                   ";\" lado \";7;0;0;true;31/12/1999\r\n"
                                   "DEC1;MOEDA;2020;5;4321,05;false;\r\n";
    EXPECT_EQ(g.readAll().toStdString(), esperadoCsv.toStdString());
    EXPECT_FALSE(TextoGrade::Grava(fonte, true, {}, {}, pasta.filePath(QStringLiteral("nao/ha.sdf")), &erro));
}

TEST_F(Grade, GridPrintWithTotalsToPdfAndThroughThePreview) {
    frmImpCons janela(fonte);
    QStringList mensagens;
    janela.mensagem = [&](bool, const QString& t) { mensagens << t; };
    // Only visible numeric columns can be totalled: Ano, Km rodados, Valor.
    ASSERT_EQ(janela.lstTotal->count(), 3);
    EXPECT_EQ(janela.lstTotal->item(1)->text(), QStringLiteral("Km rodados"));
    janela.lstTotal->item(1)->setSelected(true);
    janela.lstTotal->item(2)->setSelected(true);
    const QString pdf = pasta.filePath(QStringLiteral("grade.pdf"));
    janela.criaImpressora = [&] { return std::make_unique<SuperficieImpressora>(QString(), pdf); };
    janela.opcFrame0Cp[1]->click();
    janela.botOk_Click();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    const int paginas = PaginasPdf(pdf);
    EXPECT_GE(paginas, 2);
    const QString p1 = TextoPdf(pdf, 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("Cadastro de Veículos")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Km_rodados")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Foto"))); // long binary: neither titled nor printed
    EXPECT_FALSE(p1.contains(QStringLiteral("Oculta")));
    EXPECT_TRUE(p1.contains(QStringLiteral("VEÍCULO 1 ")));
    // Totals: km 1000 × (1 + ... + 150) = 11.325.000; value 150 × 1500,25 + (0 + ... + 149) = 236.212,50.
    const QString ultima = TextoPdf(pdf, paginas);
    EXPECT_TRUE(ultima.contains(QStringLiteral("11.325.000"))) << ultima.toStdString();
    EXPECT_TRUE(ultima.contains(QStringLiteral("236.212,50")));
    EXPECT_EQ(janela.Totais().at(3), Decimal::fromInteger(11325000));

    // The preview: page 2's totals are the same after going back to page 1 and forward again.
    janela.opcFrame0Cp[0]->click();
    janela.botOk_Click();
    janela.vgFP->Navega(Navega::Ultima);
    const auto totais = janela.Totais();
    janela.vgFP->Navega(Navega::Primeira);
    janela.vgFP->Navega(Navega::Ultima);
    EXPECT_EQ(janela.Totais(), totais);
    GuardaImagem(janela.vgFP->picAux.Imagem(), QStringLiteral("grade-ultima.png"));

    // A file destination without a name.
    janela.vgFP->hide();
    janela.opcFrame0Cp[2]->click();
    janela.txtArquivo->clear();
    janela.botOk_Click();
    EXPECT_EQ(mensagens.last(), QStringLiteral("Nome do arquivo não pode ser vazio!"));
    janela.show();
    GuardaImagem(janela.grab().toImage(), QStringLiteral("frmImpCons.png"));
}

TEST(GradeMemo, MemoCellsContinueOnTheNextPageWithNothingLostOrRepeated) {
    AplicacaoDeTeste();
    core::DefineSepDecimal(QStringLiteral(","));
    // Plate, a narrow memo column and a totalled value; every fifth row holds a long memo.
    QList<ColunaGrade> colunas(3);
    colunas[0].titulo = colunas[0].campo = QStringLiteral("Placa");
    colunas[0].larguraTwips = 900;
    colunas[1].titulo = colunas[1].campo = QStringLiteral("Obs");
    colunas[1].tipo = TipoCampo::Memorando;
    colunas[1].larguraTwips = 1800;
    colunas[2].titulo = colunas[2].campo = QStringLiteral("Valor");
    colunas[2].tipo = TipoCampo::Moeda;
    colunas[2].larguraTwips = 1400;
    colunas[2].mascara = QStringLiteral("999.999.999,99");
    QStandardItemModel modelo(0, 3);
    constexpr int kLinhas = 60;
    int palavras = 0;
    for (int r = 0; r < kLinhas; ++r) {
        QStringList memo;
        for (int w = 0; w < (r % 5 == 4 ? 70 : 2); ++w, ++palavras)
            memo << QStringLiteral("m%1p%2").arg(r, 2, 10, QChar(u'0')).arg(w, 2, 10, QChar(u'0'));
        modelo.appendRow({new QStandardItem(QStringLiteral("PL%1").arg(r, 4, 10, QChar(u'0'))),
                          new QStandardItem(memo.join(u' ')), new QStandardItem(QStringLiteral("10"))});
    }
    FonteGradeModelo fonte(QStringLiteral("Veículos - Observações"), colunas, modelo);
    frmImpCons janela(fonte);
    janela.mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
    janela.lstTotal->item(0)->setSelected(true);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("memo.pdf"));
    janela.criaImpressora = [&] { return std::make_unique<SuperficieImpressora>(QString(), pdf); };
    janela.opcFrame0Cp[1]->click();
    janela.botOk_Click();
    const int paginas = PaginasPdf(pdf);
    ASSERT_GE(paginas, 3);
    const QRegularExpression palavra(QStringLiteral("m\\d\\dp\\d\\d"));
    QStringList todas;
    int continuadas = 0;
    for (int p = 1; p <= paginas; ++p) {
        const QString texto = TextoPdf(pdf, p);
        QStringList daPagina;
        for (auto it = palavra.globalMatch(texto); it.hasNext();)
            daPagina << it.next().captured();
        if (daPagina.isEmpty())
            continue;
        // A page that goes on inside a memo starts with that memo's next word, without its row.
        const QString primeira = daPagina.first();
        if (!primeira.endsWith(QStringLiteral("p00"))) {
            ++continuadas;
            EXPECT_FALSE(texto.contains(QStringLiteral("PL00") + primeira.mid(1, 2))) << "page " << p;
            ASSERT_FALSE(todas.isEmpty());
            const QString anterior = todas.last();
            EXPECT_EQ(primeira.left(3), anterior.left(3));
            EXPECT_EQ(primeira.mid(4).toInt(), anterior.mid(4).toInt() + 1) << primeira.toStdString();
        }
        todas << daPagina;
    }
    // Every word of every memo once, in order.
    EXPECT_EQ(todas.size(), palavras);
    EXPECT_TRUE(std::is_sorted(todas.begin(), todas.end()));
    EXPECT_EQ(todas.removeDuplicates(), 0);
    EXPECT_GE(continuadas, 1);
    EXPECT_TRUE(TextoPdf(pdf, paginas).contains(QStringLiteral("600,00")));

    // The preview reaches the same pages, by steps and straight to the last.
    janela.opcFrame0Cp[0]->click();
    janela.botOk_Click();
    janela.vgFP->Navega(Navega::Proxima);
    EXPECT_EQ(janela.EstadoDaPrevia().vgContaPg, 2);
    GuardaImagem(janela.vgFP->picAux.Imagem(), QStringLiteral("grade-memo-2.png"));
    janela.vgFP->Navega(Navega::Ultima);
    EXPECT_EQ(janela.EstadoDaPrevia().vgContaPg, paginas);
    EXPECT_EQ(janela.Totais().at(2), Decimal::fromInteger(600));
}

// The totals close the print after the last row; when the last row fills the last page they go on
// a page of their own under the heading, never past the page's foot. The rows a page holds are
// taken from a run, so the fixture fills its last page whatever the font measures.
TEST_F(Grade, GridTotalsFollowTheLastRowAlsoOnAFullPage) {
    static const QRegularExpression placa(QStringLiteral("ABC\\d{4}"));
    int porPagina = 0;
    {
        frmImpCons janela(fonte);
        janela.mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
        const QString pdf = pasta.filePath(QStringLiteral("medida.pdf"));
        janela.criaImpressora = [&] { return std::make_unique<SuperficieImpressora>(QString(), pdf); };
        janela.opcFrame0Cp[1]->click();
        janela.botOk_Click();
        ASSERT_GE(PaginasPdf(pdf), 2) << "150 rows fill more than one page";
        for (auto m = placa.globalMatch(TextoPdf(pdf, 1)); m.hasNext(); m.next())
            ++porPagina;
    }
    ASSERT_GT(porPagina, 10);
    const struct {
        int linhas;
        int paginas;       // the last one holds the totals
        bool comUltimaLinha; // and the last row
    } casos[] = {{2 * porPagina, 3, false}, {2 * porPagina - 3, 2, true}, {porPagina, 2, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        while (modelo.rowCount() < c.linhas)
            Linha({QStringLiteral("ABC%1").arg(1000 + modelo.rowCount()), QStringLiteral("VEÍCULO"), 2000, 1000,
                   1500.25 + modelo.rowCount(), true, QDate(2020, 1, 1), QByteArray("x"), 1.5});
        modelo.removeRows(c.linhas, modelo.rowCount() - c.linhas);
        frmImpCons janela(fonte);
        janela.mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
        janela.lstTotal->item(2)->setSelected(true); // Valor
        const QString pdf = pasta.filePath(QStringLiteral("total%1.pdf").arg(c.linhas));
        janela.criaImpressora = [&] { return std::make_unique<SuperficieImpressora>(QString(), pdf); };
        janela.opcFrame0Cp[1]->click();
        janela.botOk_Click();
        // 1500,25 × n + (0 + … + n − 1).
        const double total = 1500.25 * c.linhas + double(c.linhas) * (c.linhas - 1) / 2;
        const QString texto = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2);
        ASSERT_EQ(PaginasPdf(pdf), c.paginas);
        EXPECT_TRUE(TextoPdf(pdf, c.paginas).contains(texto)) << texto.toStdString() << " on the last page";
        EXPECT_EQ(TextoPdf(pdf, c.paginas).contains(QStringLiteral("ABC%1").arg(1000 + c.linhas - 1)), c.comUltimaLinha)
            << "the last row stays on its page";
    }
}

// The text export of the print ("Sem formatação") keeps each row's lines on lines of the file of
// their own: rows of two lines (the description wraps under the plate) stepped by the text font's
// height on the page fell, now and then, with a row's second line on the next row's first.
TEST_F(Grade, GridTextExportKeepsEachRowOnItsOwnLines) {
    constexpr int kLinhas = 2000;
    while (modelo.rowCount() < kLinhas)
        Linha({QStringLiteral("ABC%1").arg(1000 + modelo.rowCount()), QStringLiteral("VEÍCULO"), 2000, 1000, 1500.25,
               true, QDate(2020, 1, 1), QByteArray("x"), 1.5});
    QList<ColunaGrade> colunas = ColunasVeiculos();
    colunas[1].larguraTwips = 10000; // the description wraps to a line of its own
    FonteGradeModelo larga(fonte.Titulo(), colunas, modelo);
    frmImpCons janela(larga);
    janela.mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
    janela.opcFrame0Cp[2]->click();
    janela.txtFormato->setCurrentIndex(Exporta::Texto);
    janela.opcFrame2Cp[0]->click();
    const QString txt = pasta.filePath(QStringLiteral("grade.txt"));
    janela.txtArquivo->setText(txt);
    janela.botOk_Click();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    static const QRegularExpression placa(QStringLiteral("ABC\\d{4}"));
    QStringList placas;
    int juntas = 0, descricoes = 0;
    for (const QByteArray& bytes : f.readAll().split('\n')) {
        const QString linha = QString::fromLatin1(bytes);
        int naLinha = 0;
        for (auto m = placa.globalMatch(linha); m.hasNext(); ++naLinha)
            placas << m.next().captured();
        const bool descricao = linha.contains(QStringLiteral("VE"));
        descricoes += descricao ? 1 : 0;
        juntas += naLinha > 1 || (naLinha == 1 && descricao) ? 1 : 0;
    }
    EXPECT_EQ(juntas, 0) << "lines holding two rows";
    ASSERT_EQ(placas.size(), kLinhas);
    EXPECT_EQ(descricoes, kLinhas);
    EXPECT_EQ(placas.last(), QStringLiteral("ABC%1").arg(1000 + kLinhas - 1));
}

// A run prints one issue time: the pages shown again after the clock moved, and the print made from
// the preview, keep the run's "Hora".
TEST_F(Grade, GridPrintKeepsItsIssueTimeOnPagesShownAgain) {
    QDateTime agora(QDate(2026, 6, 15), QTime(10, 30));
    std::optional relogio(core::costuras::Relogio.EmTeste([&] { return agora; }));
    QStringList horas;
    auto vigia = costuras::ItemImpresso.EmTeste([&](const QVariant& v, double, double, const QString&, const QString&) {
        static const QRegularExpression hora(QStringLiteral("^\\d\\d:\\d\\d$"));
        if (hora.match(v.toString()).hasMatch())
            horas << v.toString();
    });
    frmImpCons janela(fonte);
    janela.mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
    janela.opcFrame0Cp[0]->click();
    janela.botOk_Click();
    agora = QDateTime(QDate(2026, 6, 15), QTime(10, 45));
    janela.vgFP->Navega(Navega::Ultima);
    janela.vgFP->Navega(Navega::Primeira);
    {
        SuperficieImpressora impressora(QString(), pasta.filePath(QStringLiteral("previa.pdf")));
        EXPECT_EQ(janela.ProssegueExecucao(impressora, Navega::RelatorioInteiro), QString());
    }
    janela.vgFP->hide();
    relogio.reset();
    EXPECT_GE(horas.size(), 3);
    EXPECT_EQ(horas.filter(QStringLiteral("10:30")).size(), horas.size()) << horas.join(u' ').toStdString();
}

// The grid print writes a PDF file without any printer, and says where.
TEST_F(Grade, GridToPdfWithoutAPrinter) {
    frmImpCons janela(fonte);
    QStringList mensagens, informados;
    janela.mensagem = [&](bool, const QString& t) { mensagens << t; };
    janela.informa = [&](const QString& t) { informados << t; };
    janela.criaImpressora = [] { return std::unique_ptr<SuperficieImpressora>(); };
    janela.opcFrame0Cp[1]->click();
    janela.botOk_Click();
    EXPECT_EQ(mensagens, QStringList{TextoSemImpressora()});
    mensagens.clear();
    janela.opcFrame0Cp[2]->click();
    janela.txtFormato->setCurrentIndex(Exporta::Pdf);
    const QString pdf = pasta.filePath(QStringLiteral("grade.pdf"));
    janela.txtArquivo->setText(pdf);
    janela.botOk_Click();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    EXPECT_GE(PaginasPdf(pdf), 2);
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("ABC1000")));
    EXPECT_EQ(informados, QStringList{QStringLiteral("Relatório gravado no arquivo \"%1\".").arg(pdf)});
}

TEST_F(Grade, GridExportsThroughTheWindow) {
    frmImpCons janela(fonte);
    janela.mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
    janela.opcFrame0Cp[2]->click();
    janela.txtFormato->setCurrentIndex(Exporta::Texto);
    janela.opcFrame2Cp[2]->click();
    EXPECT_TRUE(janela.txtSeparador->isEnabled());
    janela.txtSeparador->setText(QStringLiteral(";"));
    const QString csv = pasta.filePath(QStringLiteral("grade.txt"));
    janela.txtArquivo->setText(csv);
    janela.botOk_Click();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 150);
    janela.txtFormato->setCurrentIndex(Exporta::Html);
    janela.txtArquivo->setText(pasta.filePath(QStringLiteral("grade.html")));
    janela.botOk_Click();
    QFile h(pasta.filePath(QStringLiteral("grade.html")));
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_TRUE(h.readAll().contains("VE&#205;CULO&nbsp;150"));
}

// The Word entry writes a .docx document and says so; the file written carries that extension even
// when the clerk typed ".doc" (Word refuses a .docx document named .doc), while any other extension
// typed is the clerk's choice.
TEST_F(Grade, WordExportIsNamedForTheDocxItWrites) {
    EXPECT_EQ(FormatosExporta().value(Exporta::Word), QStringLiteral("Microsoft Word (Docx)"));
    const struct {
        const char* digitado;
        int formato;
        const char* gravado;
    } casos[] = {
        {"/r/grade.doc", Exporta::Word, "/r/grade.docx"},  {"/r/grade.DOC", Exporta::Word, "/r/grade.docx"},
        {"/r/grade", Exporta::Word, "/r/grade.docx"},      {"/r/grade.docx", Exporta::Word, "/r/grade.docx"},
        {"/r.d/grade", Exporta::Html, "/r.d/grade.html"},  {"/r/dados.csv", Exporta::Texto, "/r/dados.csv"},
        {"/r/grade.doc", Exporta::Texto, "/r/grade.doc"},  {"", Exporta::Word, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ArquivoDoFormato(QString::fromUtf8(c.digitado), c.formato), QString::fromUtf8(c.gravado)) << c.digitado;

    frmImpCons janela(fonte);
    janela.mensagem = [](bool, const QString& t) { ADD_FAILURE() << t.toStdString(); };
    janela.show();
    janela.opcFrame0Cp[2]->click();
    janela.txtFormato->setCurrentIndex(Exporta::Word);
    janela.txtArquivo->setFocus();
    janela.txtArquivo->clear();
    QTest::keyClicks(janela.txtArquivo, pasta.filePath(QStringLiteral("grade.doc")));
    janela.botOk_Click();
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("grade.doc"))));
    QFile docx(pasta.filePath(QStringLiteral("grade.docx")));
    ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
    EXPECT_TRUE(docx.read(2) == "PK"); // a zip package: the .docx format
}

TEST_F(Grade, GraphAcceptanceAndShape) {
    struct Caso {
        int inicio, fim;
        QList<int> linhas;
        int recusa, conjuntos, pontos, tipo;
    } casos[] = {
        {-1, -1, {}, 0, 150, 3, 4},          // nothing selected: every row, the numeric columns after the first
        {0, 1, {}, DadosGrafico::SemColunaNumerica, 0, 0, 0}, // texts only: nothing to draw
        {2, 2, {}, 1500, 0, 0, 0},          // one column
        {2, 4, {}, 0, 150, 2, 4},            // Ano as labels, Km and Valor as values
        {3, 4, {5}, 0, 1, 1, 2},            // one row, one value column: a pie of 1 point -> refused below
        {3, 4, {5, 6, 7}, 0, 1, 3, 2},      // rows × one value column: a pie of 3 slices
        {2, 4, {5, 6, 7}, 0, 3, 2, 4},      // rows × two value columns: 3 sets of 2 points
    };
    for (const Caso& c : casos) {
        fonte.Seleciona(c.inicio, c.fim, c.linhas);
        const DadosGrafico d = DadosGrafico::DaGrade(fonte, false);
        SCOPED_TRACE(c.inicio * 100 + c.fim);
        if (c.conjuntos * c.pontos == 1) {
            EXPECT_EQ(d.recusa, 1510);
            continue;
        }
        EXPECT_EQ(d.recusa, c.recusa);
        if (c.recusa)
            continue;
        EXPECT_EQ(d.conjuntos, c.conjuntos);
        EXPECT_EQ(d.pontos, c.pontos);
        EXPECT_EQ(d.config.tipo, c.tipo);
        EXPECT_EQ(d.valores.size(), c.conjuntos * c.pontos);
    }
    // 3800 values accepted, 3801 refused.
    QStandardItemModel grande;
    grande.setColumnCount(2);
    for (int i = 0; i < 3801; ++i) {
        auto* valor = new QStandardItem;
        valor->setData(1234.5, Qt::EditRole);
        grande.appendRow({new QStandardItem(QString::number(i)), valor});
    }
    QList<ColunaGrade> duas = {ColunasVeiculos()[0], ColunasVeiculos()[4]};
    FonteGradeModelo g(QStringLiteral("Consulta - Minha consulta"), duas, grande);
    g.Seleciona(0, 1, {}); // two columns selected, no row: every row
    EXPECT_EQ(DadosGrafico::DaGrade(g, true).recusa, 1510);
    grande.removeRow(0);
    const DadosGrafico d = DadosGrafico::DaGrade(g, true);
    EXPECT_EQ(d.recusa, 0);
    EXPECT_EQ(d.pontos, 3800);
    EXPECT_DOUBLE_EQ(d.valores[0], 1234.5);
    EXPECT_EQ(d.textos[0], QStringLiteral("1.234,50")); // as the grid shows it, by the column's mask
    EXPECT_EQ(d.config.titulo, QStringLiteral("Minha consulta"));
}

// A text column is a name, never a number: "1 - COMBUSTÍVEL" between the label and the values
// joins the label instead of becoming a value of 1.
TEST_F(Grade, GraphTakesTextColumnsAsNames) {
    QStandardItemModel m;
    m.setColumnCount(3);
    const struct {
        const char* codigo;
        const char* tipo;
        double valor;
    } linhas[] = {{"001", "1 - COMBUSTÍVEL", 6.29}, {"002", "1 - COMBUSTÍVEL", 5.9}, {"003", "2 - LUBRIFICANTE", 30}};
    for (const auto& l : linhas) {
        auto* valor = new QStandardItem;
        valor->setData(l.valor, Qt::EditRole);
        m.appendRow({new QStandardItem(QString::fromUtf8(l.codigo)), new QStandardItem(QString::fromUtf8(l.tipo)), valor});
    }
    ColunaGrade codigo = ColunasVeiculos()[0], tipo = ColunasVeiculos()[1], valor = ColunasVeiculos()[4];
    valor.mascara = QStringLiteral("999,999");
    FonteGradeModelo g(QStringLiteral("Combustíveis"), {codigo, tipo, valor}, m);
    const DadosGrafico d = DadosGrafico::DaGrade(g, false);
    ASSERT_EQ(d.recusa, 0);
    EXPECT_EQ(d.conjuntos, 1);
    EXPECT_EQ(d.pontos, 3);
    EXPECT_EQ(d.valores, (QList<double>{6.29, 5.9, 30}));
    EXPECT_EQ(d.legendas[0], QStringLiteral("001 - 1 - COMBUSTÍVEL"));
    EXPECT_EQ(d.textos, (QStringList{QStringLiteral("6,290"), QStringLiteral("5,900"), QStringLiteral("30,000")}));
}

// A graph printed on A4 from a wide window: the value texts are laid out for the printed size. Over
// few wide bars they stand across; over many narrow ones, wider than their bars, they stand upright,
// so that they do not run over the bars beside them; and none covers another.
TEST_F(Grade, GraphPrintedOnA4WritesTheValuesOfNarrowBarsUpright) {
    for (const int linhas : {3, 40}) {
        SCOPED_TRACE(linhas);
        QList<int> escolhidas;
        for (int i = 0; i < linhas; ++i) escolhidas << i;
        fonte.Seleciona(3, 4, escolhidas); // Valor by vehicle
        std::unique_ptr<frmGrafico> g(frmGrafico::GraficoTela(fonte, false, nullptr, [](const QString&) {}));
        ASSERT_TRUE(g);
        ConfiguracaoGrafico barras = g->Dados().config;
        barras.tipo = 4; // bars standing side by side
        barras.rotulos = true;
        g->AplicaConfiguracao(barras);
        g->resize(1900, 1000);
        g->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g.get(), zov::teste::kGuardaMs));
        const QString arquivo = pasta.filePath(QStringLiteral("barras%1.pdf").arg(linhas));
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(arquivo);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        {
            QPainter pintor(&pdf);
            g->Desenha(pintor, pintor.viewport(), QSize(1000, 750));
        }
        // The Valor column's texts ("1.505,25"; the axis's end in ",00"), as pdftotext places them.
        const QString caixas = Roda(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
        const QRegularExpression palavra(QStringLiteral(
            "xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">\\d\\.\\d{3},25<"));
        QList<QRectF> valores;
        for (auto it = palavra.globalMatch(caixas); it.hasNext();) {
            const auto m = it.next();
            valores << QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                              QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        }
        ASSERT_GE(valores.size(), 3);
        for (int i = 0; i < valores.size(); ++i) {
            EXPECT_EQ(valores[i].height() > valores[i].width(), linhas > 3) << i;
            for (int j = i + 1; j < valores.size(); ++j)
                EXPECT_FALSE(valores[i].intersects(valores[j])) << i << " " << j;
        }
    }
}

TEST_F(Grade, GraphWindowSavesPrintsAndTakesItsSettings) {
    fonte.Seleciona(2, 4, {5, 6, 7});
    fonte.DefineLinhaAtual(12);
    QStringList avisos;
    std::unique_ptr<frmGrafico> g(frmGrafico::GraficoTela(fonte, false, nullptr, [&](const QString& t) { avisos << t; }));
    ASSERT_TRUE(g);
    EXPECT_EQ(fonte.LinhaAtual(), 12);
    g->resize(640, 480);
    g->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g.get(), zov::teste::kGuardaMs));
    // Bar labels and axes in the program's number format: 1.505,25, never 1505.25.
    QStringList textos;
    for (QGraphicsItem* item : g->gra1->scene()->items()) {
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) textos << t->toPlainText();
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) textos << t->text();
    }
    EXPECT_TRUE(textos.contains(QStringLiteral("1.505,25"))) << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.join(u'|').contains(QStringLiteral("1505.25")));
    EXPECT_EQ(g->ValoresSalvos().size(), 6);
    const QString bmp = pasta.filePath(QStringLiteral("g.bmp"));
    ASSERT_TRUE(g->SalvaFigura(bmp));
    EXPECT_FALSE(QImage(bmp).isNull());
    ASSERT_TRUE(g->SalvaFigura(pasta.filePath(QStringLiteral("g.svg"))));
    EXPECT_FALSE(g->SalvaFigura(pasta.filePath(QStringLiteral("nao/ha.bmp"))));
    // Over what may stand at its name, as every writer of the user's files: a link stays and the
    // file it points to takes the picture; a pipe (read by another program or not) and a device of
    // /dev/full's kind refuse it with their cause, the pipe's reader given nothing; a device of
    // /dev/null's kind takes it; none is replaced.
    for (const zov::teste::NoDestino caso : zov::teste::kNosDestino) {
        SCOPED_TRACE(zov::teste::NomeDoCaso(caso));
        QTemporaryDir destino;
        const QString nome = destino.filePath(QStringLiteral("g.bmp"));
        const zov::teste::NomeNoDestino no(caso, nome);
        if (!no.Pronto()) continue; // a device node needs root
        QString erro;
        const bool salvo = g->SalvaFigura(nome, &erro);
        EXPECT_TRUE(no.ComoEstava());
        const bool aceita = caso == zov::teste::NoDestino::LigacaoParaArquivo ||
                            caso == zov::teste::NoDestino::LigacaoParaDispositivo;
        EXPECT_EQ(salvo, aceita) << erro.toStdString();
        if (caso == zov::teste::NoDestino::LigacaoParaArquivo) {
            EXPECT_FALSE(QImage(no.Alvo()).isNull());
        }
    }
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pasta.filePath(QStringLiteral("g.pdf")));
    {
        QPainter pintor(&pdf);
        g->Desenha(pintor, pintor.viewport(), QSize(1000, 750));
    }
    EXPECT_EQ(PaginasPdf(pasta.filePath(QStringLiteral("g.pdf"))), 1);
    GuardaImagem(g->grab().toImage(), QStringLiteral("grafico.png"));

    frmConfGraf conf(*g);
    EXPECT_EQ(conf.DeslocamentoTipo(), 3); // several sets: no pies, no horizontal bars
    EXPECT_EQ(conf.cboTipoGraf->currentIndex(), 0); // GraphType 4
    conf.chkConfGraf[3]->setChecked(true);
    EXPECT_FALSE(conf.chkConfGraf[1]->isEnabled());
    EXPECT_FALSE(conf.chkConfGraf[2]->isEnabled());
    conf.txtTitGraf->setText(QString(100, u'x'));
    EXPECT_EQ(conf.Configuracao().titulo.size(), 80);
    conf.cboTipoGraf->setCurrentIndex(2); // GraphType 6, lines
    conf.cboEstilo->setCurrentIndex(4);
    EXPECT_FALSE(conf.Configuracao().linhasGrossas);
    conf.show();
    GuardaImagem(conf.grab().toImage(), QStringLiteral("frmConfGraf.png"));
    QTest::keyClick(&conf, Qt::Key_Escape);
    EXPECT_EQ(g->Dados().config.tipo, 4); // Esc leaves the graph as it was
    frmConfGraf conf2(*g);
    conf2.cboTipoGraf->setCurrentIndex(2);
    conf2.botOk->click();
    EXPECT_EQ(g->Dados().config.tipo, 6);
    EXPECT_EQ(g->ValoresSalvos().size(), 6);

    const std::pair<QList<bool>, int> destaques[] = {
        {{true, false, true}, 2}, {{false, false, true}, 3}, {{false, true, false}, 2}, {{true, false, false}, 1}, {{false, false, false}, 0}};
    for (const auto& [pontos, esperado] : destaques)
        EXPECT_EQ(frmConfGraf::EscolhaDestaque(pontos), esperado);

    fonte.Seleciona(2, 2, {});
    EXPECT_EQ(frmGrafico::GraficoTela(fonte, false, nullptr, [&](const QString& t) { avisos << t; }), nullptr);
    EXPECT_EQ(avisos.size(), 1);
}

} // namespace
