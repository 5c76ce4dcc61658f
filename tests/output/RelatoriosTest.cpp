// The first reports proved on every destination: the secretariats list and the auxiliary
// registry lists, read from a unit's real tables.
#include "UnidadeRelatorios.h"

#include "apoio/Espera.h"
#include "apoio/LeitorDoArquivo.h"
#include "core/bancos/AbreBancos.h"
#include "core/base/Recursos.h"
#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/sessao/Sessao.h"
#include "engine/AguardaArquivo.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "output/EstadoSaida.h"
#include "output/frmPreview.h"
#include "output/SaidaRelatorio.h"
#include "output/SelecaoImpressora.h"
#include "platform/saida/FilaImpressao.h"
#include "reports/lists/RelacaoAuxiliar.h"
#include "reports/lists/frmRel00328.h"
#include "reports/lists/RelatoriosListas.h"
#include "shell/inicio/EsperaArquivo.h"
#include "shell/janelas/RegistroJanelas.h"
#include "shell/tela/ConfiguracaoTela.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <QToolButton>

#include <functional>

using namespace zov;
using namespace zov::output;
using namespace zov::output::teste;
using reports::frmRel00328;
using reports::RelacaoAuxiliar;

namespace {

class Relatorios : public UnidadeRelatorios {
protected:
    static void SetUpTestSuite() {
        AplicacaoDeTeste();
    }
    void SetUp() override {
        UnidadeRelatorios::SetUp();
    }
    // Opens the databases and the window, with its messages recorded.
    template <class Janela, class... Args>
    std::unique_ptr<Janela> Abre(Args... args) {
        EXPECT_TRUE(core::AbreBancos(true));
        auto j = std::make_unique<Janela>(args...);
        j->mensagem = [this](bool critico, const QString& texto) { mensagens << (critico ? u'!' : u'?') + texto; };
        j->informa = [this](const QString& texto) { informados << texto; };
        j->Moldura().aviso = [this](const QString& texto) { mensagens << u'?' + texto; };
        return j;
    }
    static void Destino(TelaRelatorioBase& j, int destino, int formato = -1, const QString& arquivo = {}) {
        j.opcFrame0Cp[destino]->click();
        if (formato >= 0)
            j.txtFormato->setCurrentIndex(formato);
        if (!arquivo.isEmpty())
            j.txtArquivo->setText(arquivo);
        j.AtualizaVariaveis(1);
    }
    // Prints the window's report in text mode to the printer, its raw jobs caught in a file: the bytes sent.
    QByteArray ImprimeTextoNaFila(TelaRelatorioBase& j, const QString& nome) {
        const QString fila = pasta.filePath(nome + QStringLiteral(".prn"));
        auto naFila = j.Moldura().filaTexto.EmTeste([fila] { return platform::FilaArquivo(fila); });
        const QString pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
        j.criaImpressora = [pdf] { return std::make_unique<SuperficieImpressora>(QString(), pdf); };
        Destino(j, Destino::Impressora);
        j.opcFrame3Cp[1]->click();
        j.botOk_Click();
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
        QFile f(fila);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fila.toStdString();
        return f.readAll();
    }
    QStringList mensagens;
    QStringList informados; // where each finished output went
};

TEST_F(Relatorios, SecretariatsToPdfThreePagesWithHeadingAndRows) {
    Secretarias(120);
    auto j = Abre<frmRel00328>();
    const QString pdf = pasta.filePath(QStringLiteral("secretarias.pdf"));
    j->criaImpressora = [&] { return std::make_unique<SuperficieImpressora>(QString(), pdf); };
    Destino(*j, Destino::Impressora);
    j->botOk_Click();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    // 54 rows a page in graphic mode: 54 + 54 + 12.
    EXPECT_EQ(PaginasPdf(pdf), 3);
    const QString p1 = TextoPdf(pdf, 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("RELAÇÃO DE SECRETARIAS")));
    EXPECT_TRUE(p1.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
    // The heading names the entity from its own row, as the main window's caption does.
    EXPECT_TRUE(p1.contains(QStringLiteral("QUINTARA - PREFEITURA MUNICIPAL DE TESTE - 11222333000181"))) << p1.left(400).toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("SECRETARIA NÚMERO 054")));
    EXPECT_FALSE(p1.contains(QStringLiteral("SECRETARIA NÚMERO 055")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Carvelo -")));
    EXPECT_TRUE(p1.contains(QStringLiteral("ESCRITÓRIO CENTRAL")));
    const QString p2 = TextoPdf(pdf, 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("SECRETARIA NÚMERO 055")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("PAG:\\s+2")).match(p2).hasMatch()) << p2.left(800).toStdString();
    EXPECT_TRUE(TextoPdf(pdf, 3).contains(QStringLiteral("SECRETARIA NÚMERO 120")));
    EXPECT_EQ(j->Moldura().Marcas(), (std::vector<int>{0, 54, 108, -1}));
    const QString png = pasta.filePath(QStringLiteral("pagina"));
    Roda(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, png});
    const QImage pagina(png + QStringLiteral("-1.png"));
    ASSERT_FALSE(pagina.isNull());
    GuardaImagem(pagina, QStringLiteral("secretarias-pdf-p1.png"));
}

TEST_F(Relatorios, PreviewNavigationAndPageList) {
    Secretarias(120);
    auto j = Abre<frmRel00328>();
    j->vgFP->pergunta = [](const QString&) { return false; };
    j->show();
    Destino(*j, Destino::Video);
    // Enter in a criterion box runs nothing (the clerk is still typing); on the destination chosen
    // it runs the report, as OK (the default button) does.
    j->txtPaginas->setFocus();
    QTest::keyClick(j->txtPaginas, Qt::Key_Return);
    EXPECT_FALSE(j->vgFP->isVisible());
    j->opcFrame0Cp[Destino::Video]->setFocus();
    QTest::keyClick(j->opcFrame0Cp[Destino::Video], Qt::Key_Return);
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    EXPECT_TRUE(j->vgFP->isVisible());
    EXPECT_FALSE(j->vgVisivel);
    const EstadoPreview& e = j->EstadoDaPrevia();
    EXPECT_EQ(e.vgContaPg, 1);
    EXPECT_FALSE(j->vgFP->botVolta->isEnabled());
    QTest::keyClick(j->vgFP, Qt::Key_F7);
    EXPECT_EQ(e.vgContaPg, 2);
    QTest::keyClick(j->vgFP, Qt::Key_F8);
    EXPECT_EQ(e.vgContaPg, 3);
    EXPECT_FALSE(j->vgFP->botMais->isEnabled());
    j->vgFP->txtPag->setText(QStringLiteral("9"));
    j->vgFP->VaiParaPagina();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("?A página especificada não foi encontrada no relatório!")});
    EXPECT_EQ(e.vgContaPg, 3);
    QTest::keyClick(j->vgFP, Qt::Key_F5);
    EXPECT_EQ(e.vgContaPg, 1);
    // The keypad's + and - zoom from the page box too (it holds the focus when the preview opens):
    // they are the preview's keys, never typed into the box.
    for (QWidget* onde : {static_cast<QWidget*>(j->vgFP->txtPag), static_cast<QWidget*>(j->vgFP->cboEscala)}) {
        SCOPED_TRACE(onde->objectName().toStdString());
        const QString pagina = j->vgFP->txtPag->text();
        const QString zoom = j->vgFP->cboEscala->currentText();
        QTest::keyClick(onde, Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(j->vgFP->cboEscala->currentText(),
                  QStringLiteral("%1%").arg(frmPreview::ZoomVizinho(frmPreview::LeZoom(zoom), true)));
        QTest::keyClick(onde, Qt::Key_Minus, Qt::KeypadModifier);
        EXPECT_EQ(j->vgFP->cboEscala->currentText(), zoom);
        EXPECT_EQ(j->vgFP->txtPag->text(), pagina);
    }
    GuardaImagem(j->vgFP->grab().toImage(), QStringLiteral("preview.png"));
    // Esc brings the criteria window back.
    QTest::keyClick(j->vgFP, Qt::Key_Escape);
    EXPECT_TRUE(j->vgVisivel);
    EXPECT_FALSE(j->vgFP->isVisible());

    // The page list "3,1": the preview shows 3, then 1; page 2 is not in the list.
    mensagens.clear();
    j->opcFrame1Cp[1]->click();
    QTest::keyClicks(j->txtPaginas, QStringLiteral("3,1"));
    j->botOk_Click();
    EXPECT_EQ(e.vgContaPg, 3);
    j->vgFP->Navega(Navega::Proxima);
    EXPECT_EQ(e.vgContaPg, 1);
    EXPECT_FALSE(e.podeAvancar);
    j->vgFP->Navega(2);
    EXPECT_EQ(e.vgContaPg, 1);
    EXPECT_EQ(mensagens.size(), 1);
}

// Enter on an option presses OK after a run as before it: the clerk prints again by keys.
TEST_F(Relatorios, EnterOnAnOptionPrintsAgainAfterARun) {
    Secretarias(10);
    auto j = Abre<frmRel00328>();
    const QString pdf = pasta.filePath(QStringLiteral("de-novo.pdf"));
    j->criaImpressora = [&] { return std::make_unique<SuperficieImpressora>(QString(), pdf); };
    j->show();
    j->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j.get(), zov::teste::kGuardaMs));
    Destino(*j, Destino::Impressora);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QAbstractButton* grafico = j->opcFrame3Cp[0];
        grafico->setFocus();
        QTest::keyClick(grafico, Qt::Key_Return);
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
        EXPECT_EQ(informados.size(), vez);
    }
}

// A report without criteria opens on its destination: the arrows choose it at once (the window
// itself had the focus, and Down or Right changed nothing until a Tab).
TEST_F(Relatorios, AReportWithoutCriteriaTakesTheArrowsAtOnce) {
    Secretarias(3);
    QMdiArea area; // the main window's area, where the program opens it
    area.resize(900, 700);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area, zov::teste::kGuardaMs));
    auto j = Abre<frmRel00328>();
    area.addSubWindow(j.get())->show();
    j->setFocus(); // as the main window brings a window it opens to the front
    ASSERT_TRUE(j->opcFrame0Cp[Destino::Video]->isChecked());
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return QApplication::focusWidget() == j->opcFrame0Cp[Destino::Video]; }))
        << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nenhum");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_FALSE(j->opcFrame0Cp[Destino::Video]->isChecked());
}

TEST_F(Relatorios, PrintingWhatThePreviewShows) {
    Secretarias(60);
    auto j = Abre<frmRel00328>();
    j->vgFP->pergunta = [](const QString&) { return true; };
    const QString pdf = pasta.filePath(QStringLiteral("pagina.pdf"));
    j->criaImpressora = [&] { return std::make_unique<SuperficieImpressora>(QString(), pdf); };
    Destino(*j, Destino::Video);
    j->botOk_Click();
    j->vgFP->Navega(Navega::Proxima);
    j->vgFP->ImprimePagina();
    EXPECT_EQ(PaginasPdf(pdf), 1);
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("SECRETARIA NÚMERO 060")));
    EXPECT_EQ(j->EstadoDaPrevia().vgContaPg, 2); // the preview keeps its page
    j->vgFP->ImprimeRelatorio();
    EXPECT_EQ(PaginasPdf(pdf), 2);
}

// On a station without a printer the preview's print buttons say so at once: no question first.
TEST_F(Relatorios, PrintingFromThePreviewWithoutAPrinterSaysSoBeforeAsking) {
    Secretarias(3);
    auto j = Abre<frmRel00328>();
    QStringList perguntas;
    j->vgFP->pergunta = [&](const QString& texto) {
        perguntas << texto;
        return true;
    };
    j->criaImpressora = [] { return std::unique_ptr<SuperficieImpressora>(); };
    Destino(*j, Destino::Video);
    j->botOk_Click();
    j->vgFP->ImprimeRelatorio();
    j->vgFP->ImprimePagina();
    EXPECT_TRUE(perguntas.isEmpty()) << perguntas.join(u';').toStdString();
    EXPECT_EQ(mensagens, QStringList({u'?' + TextoSemImpressora(), u'?' + TextoSemImpressora()}));
}

// Sent to the e-mail window, the report window leaves the work area with its frame (no empty frame
// behind the e-mail window) and comes back with it.
TEST_F(Relatorios, TheEMailWindowTakesTheReportWindowsFrameAlong) {
    Secretarias(3);
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    auto j = Abre<frmRel00328>();
    QMdiSubWindow* moldura = area.addSubWindow(j.get());
    moldura->show();
    int abertas = 0;
    j->abreEmail = [&](TelaRelatorioBase&) { ++abertas; };
    j->HabilitaOpcoes();
    Destino(*j, Destino::Correio, 0);
    j->botOk_Click();
    ASSERT_EQ(abertas, 1) << mensagens.join(u';').toStdString();
    EXPECT_FALSE(moldura->isVisible());
    j->MostraCriterios(); // the e-mail window closed
    EXPECT_TRUE(moldura->isVisible());
    EXPECT_TRUE(j->isVisible());
}

TEST_F(Relatorios, CopiesOnePassWhenTheDriverTakesThemElseRepeated) {
    Secretarias(10);
    auto j = Abre<frmRel00328>();
    const QString pdf = pasta.filePath(QStringLiteral("copias.pdf"));
    bool aceita = true;
    j->criaImpressora = [&] {
        auto s = std::make_unique<SuperficieImpressora>(QString(), pdf);
        aceita = s->Impressora().supportsMultipleCopies();
        return s;
    };
    Destino(*j, Destino::Impressora);
    j->txtCopias->setValue(2);
    j->botOk_Click();
    EXPECT_EQ(PaginasPdf(pdf), aceita ? 1 : 2);
}

TEST_F(Relatorios, EveryExportWritesItsFiles) {
    Secretarias(60);
    auto j = Abre<frmRel00328>();
    struct Caso {
        int formato;
        const char* nome;
        QStringList esperados;
    } casos[] = {
        {Exporta::Html, "lista.html", {"lista.html"}},
        {Exporta::Texto, "lista.txt", {"lista.txt"}},
        {Exporta::Word, "lista.docx", {"lista.docx"}},
        {Exporta::Jpeg, "lista.jpg", {"lista1.jpg", "lista2.jpg"}},
        {Exporta::Gif, "lista.gif", {"lista1.gif", "lista2.gif"}},
        {Exporta::Bmp, "lista.bmp", {"lista1.bmp", "lista2.bmp"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Destino(*j, Destino::Arquivo, c.formato, pasta.filePath(QString::fromLatin1(c.nome)));
        const QString r = j->ProssegueExecucao(j->vgFP->picAux, 0, c.formato, j->vgArqSaida, true);
        EXPECT_TRUE(r.isEmpty()) << r.toStdString();
        QStringList esperados;
        for (const QString& e : c.esperados)
            esperados << pasta.filePath(e) + u'|';
        EXPECT_EQ(j->vgArqExportados, esperados.join(QString()));
        for (const QString& e : c.esperados)
            EXPECT_TRUE(QFile::exists(pasta.filePath(e))) << e.toStdString();
        if (c.formato >= Exporta::Jpeg) {
            QImageReader leitor(pasta.filePath(c.esperados[0]));
            const QImage img = leitor.read();
            ASSERT_FALSE(img.isNull()) << leitor.errorString().toStdString();
            // The page picture with a margin of 260 × 360 twips (17 × 24 pixels at 96 dpi).
            EXPECT_EQ(img.width(), j->vgFP->picAux.Imagem().width() + 17);
            EXPECT_EQ(img.height(), j->vgFP->picAux.Imagem().height() + 24);
            if (c.formato == Exporta::Gif)
                GuardaImagem(img, QStringLiteral("secretarias-p1.gif.png"));
            // The picture is written in its own format, whatever reads it back.
            QFile bruto(pasta.filePath(c.esperados[0]));
            ASSERT_TRUE(bruto.open(QIODevice::ReadOnly));
            const QByteArray inicio = bruto.read(3);
            if (c.formato == Exporta::Jpeg)
                EXPECT_EQ(inicio.toHex(), QByteArray("ffd8ff"));
            else if (c.formato == Exporta::Gif)
                EXPECT_EQ(inicio, QByteArray("GIF"));
            else
                EXPECT_EQ(inicio.left(2), QByteArray("BM"));
        }
    }
    // HTML: two page blocks, the texts as entities, parsed by an HTML parser.
    const QString html = Roda(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral("-c"),
                               QStringLiteral("import html.parser,sys\n"
                                              "class P(html.parser.HTMLParser):\n"
                                              "  def __init__(s): super().__init__(); s.divs=0; s.txt=''\n"
                                              "  def handle_starttag(s,t,a):\n"
                                              "    if t=='div' and dict(a).get('id','').startswith('Pag'): s.divs+=1\n"
                                              "  def handle_data(s,d): s.txt+=d\n"
                                              "p=P(); p.feed(open(sys.argv[1],encoding='cp1252').read())\n"
                                              "print(p.divs); print('RELAÇÃO DE SECRETARIAS' in p.txt.replace('\\xa0',' ')); print('SECRETARIA NÚMERO 060' in p.txt.replace('\\xa0',' '))"),
                               pasta.filePath(QStringLiteral("lista.html"))});
    EXPECT_EQ(html, QStringLiteral("2\nTrue\nTrue\n"));
    // Text: the run header, a header per page, the rows.
    QFile t(pasta.filePath(QStringLiteral("lista.txt")));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QByteArray texto = t.readAll();
    EXPECT_TRUE(texto.startsWith("**\r\n**  Nome do sistema         : ZOV\r\n**  Exporta\xE7\xE3o de relat\xF3rio : Rela\xE7\xE3o de Secretarias\r\n"));
    EXPECT_TRUE(texto.contains("**  P\xE1gina: 1\r\n")); // a text line is shorter: one page
    EXPECT_TRUE(texto.contains("SECRETARIA N\xDAMERO 060"));
    // Word: read back by a docx reader; one page break between the two pages.
    const QString word = Roda(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral("-c"),
                               QStringLiteral("import docx,sys\nd=docx.Document(sys.argv[1])\n"
                                              "t=[p.text for p in d.paragraphs]\n"
                                              "print(sum(1 for p in d.paragraphs for r in p.runs if 'w:br' in r._r.xml and 'page' in r._r.xml))\n"
                                              "print(any('SECRETARIA NÚMERO 060' in x for x in t), any('RELAÇÃO DE SECRETARIAS' in x for x in t))"),
                               pasta.filePath(QStringLiteral("lista.docx"))});
    EXPECT_EQ(word, QStringLiteral("1\nTrue True\n"));
}

// PDF is a format of the file destination: the pages drawn as on the printer, and the end of the
// output names the file.
TEST_F(Relatorios, PdfFileWithoutAPrinterNamesItsFile) {
    Secretarias(120);
    auto j = Abre<frmRel00328>();
    j->criaImpressora = [] { return std::unique_ptr<SuperficieImpressora>(); }; // no printer here
    ASSERT_EQ(j->txtFormato->itemText(Exporta::Pdf), QStringLiteral("PDF"));
    j->opcFrame0Cp[Destino::Arquivo]->click();
    j->txtFormato->setCurrentIndex(Exporta::Pdf);
    EXPECT_TRUE(j->txtArquivo->text().endsWith(QStringLiteral("Temp.pdf"))) << j->txtArquivo->text().toStdString();
    // The clerk's own folder, not the temporary folder all users share.
    EXPECT_NE(QFileInfo(j->txtArquivo->text()).absolutePath(), QDir::tempPath());
    const QString pdf = pasta.filePath(QStringLiteral("secretarias"));
    j->txtArquivo->selectAll();
    QTest::keyClicks(j->txtArquivo, pdf + QStringLiteral(".pdf"));
    QTest::keyClick(j->txtArquivo, Qt::Key_Tab);
    j->AtualizaVariaveis(1);
    QTest::mouseClick(j->botOk, Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    EXPECT_EQ(PaginasPdf(pdf + QStringLiteral(".pdf")), 3);
    EXPECT_TRUE(TextoPdf(pdf + QStringLiteral(".pdf"), 3).contains(QStringLiteral("SECRETARIA NÚMERO 120")));
    ASSERT_EQ(informados.size(), 1);
    EXPECT_TRUE(informados[0].contains(QDir::toNativeSeparators(pdf + QStringLiteral(".pdf")))) << informados[0].toStdString();
    // Every export says where it wrote.
    informados.clear();
    Destino(*j, Destino::Arquivo, Exporta::Jpeg, pasta.filePath(QStringLiteral("pag.jpg")));
    j->botOk_Click();
    ASSERT_EQ(informados.size(), 1);
    EXPECT_TRUE(informados[0].contains(QStringLiteral("3 arquivos"))) << informados[0].toStdString();
    EXPECT_TRUE(informados[0].contains(pasta.filePath(QStringLiteral("pag3.jpg")))) << informados[0].toStdString();
}

// Without a printer, the printer destination and the preview's print buttons say so and print
// nothing; the preview and the exports work.
TEST_F(Relatorios, NoPrinterIsSaidAndThePreviewStillWorks) {
    Secretarias(60);
    auto j = Abre<frmRel00328>();
    j->criaImpressora = [] { return std::unique_ptr<SuperficieImpressora>(); };
    j->vgFP->pergunta = [](const QString&) { return true; };
    Destino(*j, Destino::Impressora);
    j->botOk_Click();
    EXPECT_EQ(mensagens, QStringList{u'?' + TextoSemImpressora()});
    mensagens.clear();
    Destino(*j, Destino::Video);
    j->botOk_Click();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    EXPECT_EQ(j->EstadoDaPrevia().vgContaPg, 1);
    QTest::mouseClick(j->vgFP->botImprime, Qt::LeftButton);
    EXPECT_EQ(mensagens, QStringList{u'?' + TextoSemImpressora()});
    EXPECT_TRUE(informados.isEmpty());
}

// The message after the preview's print command (no printer; the report printed) is answered and the
// preview stays in front, active: the window system hands the focus to the report window that owns
// the message, hidden behind the preview. Alt+P from the page box asks to print the page shown and
// types nothing into the box.
TEST_F(Relatorios, AfterThePrintMessageThePreviewStaysActive) {
    Secretarias(60);
    const QString pdf = pasta.filePath(QStringLiteral("impresso.pdf"));
    for (const bool comImpressora : {false, true}) {
        SCOPED_TRACE(comImpressora ? "printed" : "no printer");
        mensagens.clear();
        informados.clear();
        auto j = Abre<frmRel00328>();
        if (comImpressora) {
            QPrinter escolhida;
            escolhida.setOutputFormat(QPrinter::PdfFormat);
            escolhida.setOutputFileName(pdf);
            AdotaImpressoraDoDialogo(escolhida);
        } else {
            j->criaImpressora = [] { return std::unique_ptr<SuperficieImpressora>(); };
        }
        QStringList perguntas;
        j->vgFP->pergunta = [&](const QString& texto) { perguntas << texto; return true; };
        // The message's owner asks for the focus, as a closing message box gives it back; the
        // window system may refuse while the preview is in front, so nothing waits for it.
        const auto dono = [&] {
            j->activateWindow();
            QApplication::processEvents();
        };
        j->mensagem = [&](bool, const QString& texto) { mensagens << texto; dono(); };
        j->informa = [&](const QString& texto) { informados << texto; dono(); };
        j->show();
        Destino(*j, Destino::Video);
        j->botOk_Click();
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return j->vgFP->isVisible(); }));
        j->vgFP->activateWindow();
        ASSERT_TRUE(zov::teste::EsperaQue([&] { return QApplication::activeWindow() == j->vgFP; }));
        QTest::mouseClick(j->vgFP->botImprime, Qt::LeftButton);
        EXPECT_EQ(mensagens.size() + informados.size(), 1) << mensagens.join(u';').toStdString();
        EXPECT_TRUE(zov::teste::EsperaQue([&] { return QApplication::activeWindow() == j->vgFP; }));
        EXPECT_TRUE(j->vgFP->isVisible());

        const QString pagina = j->vgFP->txtPag->text();
        j->vgFP->txtPag->setFocus();
        QTest::keyClick(j->vgFP->txtPag, Qt::Key_P, Qt::AltModifier);
        EXPECT_EQ(j->vgFP->txtPag->text(), pagina) << "Alt+P typed into the page box";
        EXPECT_EQ(mensagens.size() + informados.size(), 2) << "Alt+P did not print the page";
        EXPECT_EQ(perguntas.size(), comImpressora ? 2 : 0);
        if (comImpressora) {
            EXPECT_NE(perguntas.last(), perguntas.first()) << "the page's question, not the report's";
        }
        DefineImpressoraDoPrograma(QString());
    }
}

// The message that says where the preview's print went stands over the preview: over the report
// window, which the main window holds, it would raise the main window over the preview.
TEST_F(Relatorios, ThePrintMessageStandsOverThePreview) {
    Secretarias(60);
    EXPECT_TRUE(core::AbreBancos(true));
    auto j = std::make_unique<frmRel00328>(); // with the program's own message boxes
    j->vgFP->pergunta = [](const QString&) { return true; };
    QPrinter escolhida;
    escolhida.setOutputFormat(QPrinter::PdfFormat);
    escolhida.setOutputFileName(pasta.filePath(QStringLiteral("sobre.pdf")));
    AdotaImpressoraDoDialogo(escolhida);
    j->show();
    Destino(*j, Destino::Video);
    j->botOk_Click();
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return j->vgFP->isVisible(); }));
    QTest::mouseClick(j->vgFP->botImprime, Qt::LeftButton);
    DefineImpressoraDoPrograma(QString());
    QMessageBox* caixa = nullptr;
    ASSERT_TRUE(zov::teste::EsperaQue([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<QMessageBox*>(w); c && c->isVisible()) caixa = c;
        return caixa != nullptr;
    }));
    EXPECT_EQ(caixa->parentWidget(), j->vgFP) << caixa->text().toStdString();
    caixa->accept();
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return QApplication::activeWindow() == j->vgFP; }));
}

// "Imprimir relatório" in the preview prints the report and names where it went; a printer set-up
// that chose a PDF file writes that file, never the default printer.
TEST_F(Relatorios, PreviewPrintsToThePdfFileTheSetUpChose) {
    Secretarias(60);
    auto j = Abre<frmRel00328>(); // the program's own printer: no hook
    j->vgFP->pergunta = [](const QString&) { return true; };
    const QString pdf = pasta.filePath(QStringLiteral("escolhido.pdf"));
    QPrinter escolhida;
    escolhida.setOutputFormat(QPrinter::PdfFormat);
    escolhida.setOutputFileName(pdf);
    AdotaImpressoraDoDialogo(escolhida);
    EXPECT_EQ(ImpressoraPadrao(), QStringLiteral("Arquivo PDF: ") + QDir::toNativeSeparators(pdf));
    EXPECT_TRUE(ImpressoraDoPrograma().isEmpty());
    Destino(*j, Destino::Video);
    j->botOk_Click();
    QTest::mouseClick(j->vgFP->botImprime, Qt::LeftButton);
    DefineImpressoraDoPrograma(QString());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    EXPECT_EQ(PaginasPdf(pdf), 2);
    EXPECT_EQ(informados, QStringList{QStringLiteral("Relatório gravado no arquivo \"%1\".").arg(QDir::toNativeSeparators(pdf))});
}

// Fechar closes the report window and the frame that holds it in the work area.
TEST_F(Relatorios, FecharClosesTheWindowsFrame) {
    Secretarias(3);
    EXPECT_TRUE(core::AbreBancos(true));
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    auto* j = new frmRel00328;
    QMdiSubWindow* moldura = area.addSubWindow(j);
    moldura->setAttribute(Qt::WA_DeleteOnClose);
    j->show();
    QPointer<frmRel00328> vivo(j);
    // While the preview shows, the window goes with its frame (no empty frame left in the area) and
    // the preview stands over the window that holds the area; Esc brings both back.
    j->vgFP->pergunta = [](const QString&) { return true; };
    j->mensagem = [](bool, const QString& texto) { ADD_FAILURE() << texto.toStdString(); };
    Destino(*j, Destino::Video);
    j->botOk_Click();
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return j->vgFP->isVisible(); }));
    EXPECT_FALSE(moldura->isVisible()) << "an empty frame stays in the work area";
    ASSERT_NE(j->vgFP->windowHandle(), nullptr);
    EXPECT_EQ(j->vgFP->windowHandle()->transientParent(), area.windowHandle());
    // Only a window of the dialog kind is kept over its transient parent by the window system.
    EXPECT_EQ(j->vgFP->windowType(), Qt::Dialog);
    QTest::keyClick(j->vgFP, Qt::Key_Escape);
    EXPECT_TRUE(moldura->isVisible());
    EXPECT_TRUE(j->isVisible());
    QTest::mouseClick(j->botCancela, Qt::LeftButton);
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return area.subWindowList().isEmpty() && vivo.isNull(); }));
}

TEST_F(Relatorios, FailuresAreShownNeverSilent) {
    Secretarias(5);
    auto j = Abre<frmRel00328>();
    // A file that cannot be written is told with its cause, in every format (the PDF writer gives none
    // of its own).
    for (const auto& [formato, nome] : {std::pair{Exporta::Texto, "lista.txt"}, std::pair{Exporta::Pdf, "lista.pdf"}}) {
        mensagens.clear();
        Destino(*j, Destino::Arquivo, formato, pasta.filePath(QStringLiteral("nao/existe/") + QLatin1String(nome)));
        j->botOk_Click();
        ASSERT_EQ(mensagens.size(), 1) << nome;
        EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("!75 - Não foi possível gravar o arquivo"))) << mensagens[0].toStdString();
        EXPECT_TRUE(mensagens[0].contains(QStringLiteral("o arquivo ou a pasta não existe"))) << mensagens[0].toStdString();
    }
    // A filter the database refuses ends the run with the database's error, not with "nothing to print".
    mensagens.clear();
    j->DefineFiltro(QStringLiteral("[Campo inexistente] = 1"), QString());
    Destino(*j, Destino::Video);
    j->botOk_Click();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(u'!')) << mensagens[0].toStdString();
    // A filter that selects nothing: the no-output warning, no preview.
    mensagens.clear();
    j->DefineFiltro(QStringLiteral("[Codigo secretaria] = 'ZZ'"), QString());
    j->botOk_Click();
    EXPECT_EQ(j->vgNenhumaPagina, 1);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(u'?'));
    EXPECT_FALSE(j->vgFP->isVisible());
    // Checks of OK, in their order.
    mensagens.clear();
    j->opcFrame1Cp[1]->click();
    j->botOk_Click();
    j->opcFrame1Cp[0]->click();
    Destino(*j, Destino::Impressora);
    j->txtCopias->setValue(0);
    j->botOk_Click();
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("!Esta informação é necessária"),
                                      QStringLiteral("!Número de cópias tem que ser maior que ZERO!")}));
}

// The program's wait note gives up when it shows ("Desistir", clicked from the event loop the wait
// runs); the program's error box keeps the message of each showing and is closed with Enter.
class DesisteEFechaCaixas : public QObject {
public:
    DesisteEFechaCaixas() { qApp->installEventFilter(this); }
    ~DesisteEFechaCaixas() override { qApp->removeEventFilter(this); }
    int notas = 0;
    QStringList caixas;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show) return false;
        if (objeto->objectName() == QLatin1String("EsperaArquivo")) {
            ++notas;
            auto* nota = static_cast<QProgressDialog*>(objeto);
            QTimer::singleShot(0, nota, [nota] {
                for (QPushButton* botao : nota->findChildren<QPushButton*>())
                    if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
            });
        } else if (objeto->objectName() == QLatin1String("frmMsgErros")) {
            auto* caixa = static_cast<QWidget*>(objeto);
            caixas << caixa->findChild<QLabel*>(QStringLiteral("labMsg"))->text();
            QTimer::singleShot(0, caixa, [caixa] {
                QTest::keyClick(caixa->focusWidget() ? caixa->focusWidget() : caixa, Qt::Key_Return);
            });
        }
        return false;
    }
};

// A run whose reading the clerk gave up while another station held the file (its commit waiting
// behind a reader keeps every new reader out) is told by the report in the error's own words, which
// say so; the next error box, for an unrelated error (a duplicate key), shows only its own words.
TEST_F(Relatorios, AGiveUpIsToldByTheReportAndLeavesNothingForTheNextBox) {
    Secretarias(5);
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semNota = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    auto j = Abre<frmRel00328>();
    j->show();
    Destino(*j, Destino::Video);
    const QString arquivo = core::gBD[0]->Name();
    zov::teste::LeitorDoArquivo leitor(arquivo);
    zov::teste::CommitAtrasDoLeitor outraEstacao(
        arquivo, QStringLiteral("INSERT INTO Combustivel (Codigo_c, Descricao) VALUES ('009', 'ALCOOL')"));
    const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
    ASSERT_TRUE(outraEstacao.Aguardando())
        << "the other station's commit did not wait behind the reader: " << outraEstacao.Erros().toStdString();
    DesisteEFechaCaixas clerk;
    j->opcFrame0Cp[Destino::Video]->setFocus();
    QTest::keyClick(j->opcFrame0Cp[Destino::Video], Qt::Key_Return);
    EXPECT_EQ(clerk.notas, 1) << "the run did not wait for the other station with the note";
    EXPECT_FALSE(j->vgFP->isVisible());
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(u';').toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("!3059 - A leitura foi cancelada enquanto aguardava outra "
                                                       "estação liberar o arquivo \"VEICULO.MDB\"")))
        << mensagens[0].toStdString();
    leitor.Termina();
    EXPECT_TRUE(outraEstacao.Gravou()) << "the other station's save failed";

    // Another window's error, later and unrelated: its box says that error alone, in the program's
    // words (read from its resource file, as the session's start sets them).
    const core::LeitorTexto anterior = core::DefineLeitorTextos([](int numero) { return core::LeRecurso(numero); });
    const auto restaura = qScopeGuard([anterior] { core::DefineLeitorTextos(anterior); });
    ASSERT_FALSE(core::TextoRecurso(65).isEmpty());
    core::DBox& caixa = core::DBox::Compartilhado();
    caixa.Erro(engine::DbError(engine::Erro::ChaveDuplicada, QStringLiteral("UNIQUE constraint failed: Secretaria.Codigo")));
    caixa.Show();
    ASSERT_EQ(clerk.caixas.size(), 1);
    EXPECT_EQ(clerk.caixas[0], core::TextoRecurso(65)) << clerk.caixas[0].toStdString();
}

TEST_F(Relatorios, FilterAndOrderSavedAndAppliedByTheFirstRun) {
    Secretarias(30);
    {
        auto j = Abre<frmRel00328>();
        j->DefineFiltro(QStringLiteral("[Codigo secretaria] >= '0k'"), QStringLiteral("Descricao DESC"),
                        QStringLiteral("Código >= 0k"), QStringLiteral("Descrição decrescente"));
        EXPECT_EQ(j->txtCriterio->text(), QStringLiteral("Código >= 0k"));
        j->close();
        core::FechaBancos();
    }
    auto j = Abre<frmRel00328>();
    EXPECT_EQ(j->vgUltimoFiltro, QStringLiteral("[Codigo secretaria] >= '0k'"));
    EXPECT_TRUE(j->Corpo().vgMudouCriterio);
    const QString txt = pasta.filePath(QStringLiteral("filtro.txt"));
    Destino(*j, Destino::Arquivo, Exporta::Texto, txt);
    j->botOk_Click();
    EXPECT_TRUE(j->vgQueryAtual.contains(QStringLiteral("WHERE [Codigo secretaria] >= '0k'")));
    EXPECT_TRUE(j->vgQueryAtual.contains(QStringLiteral("ORDER BY Descricao DESC")));
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    // codes 0k..0u: 11 secretariats, from the 30th down.
    EXPECT_LT(t.indexOf("030"), t.indexOf("029"));
    EXPECT_EQ(t.count("SECRETARIA N"), 11);
}

// Text mode on the printer: one raw job per page whose bytes start with the printer's reset.
TEST_F(Relatorios, TextModePrintingSendsRawPages) {
    Secretarias(70);
    auto j = Abre<frmRel00328>();
    const QByteArray b = ImprimeTextoNaFila(*j, QStringLiteral("secretarias"));
    EXPECT_TRUE(b.startsWith(QByteArray("\x1B@\x1B" "2\x1B" "C", 6)));
    EXPECT_TRUE(b.contains("RELAC\b,A\b~O DE SECRETARIAS"));
    EXPECT_TRUE(b.contains("SECRETARIA NU\b'MERO 070"));
    // With 4.15 mm lines a page holds 57 rows: two pages, two jobs, two resets.
    EXPECT_EQ(b.count(QByteArray("\x1B@", 2)), 2) << b.size();
}

// Text mode on the printer and the preview: the character page has fixed lines, and a list whose
// rows are closer than a line steps by whole lines of it, so every row keeps a line of its own.
TEST_F(Relatorios, TextModeGivesEveryRowItsOwnLineOfThePage) {
    QStringList sqls;
    for (int i = 1; i <= 60; ++i)
        sqls << QStringLiteral("INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('%1', 'NATUREZA %1')").arg(i, 3, 10, QChar(u'0'));
    Executa(sqls);
    auto j = Abre<RelacaoAuxiliar>(331L);
    const QList<QByteArray> linhas = ImprimeTextoNaFila(*j, QStringLiteral("natureza")).split('\n');
    const QRegularExpression natureza(QStringLiteral("NATUREZA \\d\\d\\d"));
    QStringList vistas;
    for (const QByteArray& l : linhas) {
        const QString linha = QString::fromLatin1(l);
        EXPECT_LE(linha.count(natureza), 1) << linha.toStdString();
        if (const auto m = natureza.match(linha); m.hasMatch())
            vistas << m.captured();
    }
    EXPECT_EQ(vistas.size(), 60) << vistas.join(u',').toStdString();
    EXPECT_EQ(vistas.first(), QStringLiteral("NATUREZA 001"));
    EXPECT_EQ(vistas.last(), QStringLiteral("NATUREZA 060"));
    j->close();
}

// Print type "Texto" of the lists: the rules drawn between lines fall on rows of text on the
// character page; the text stays whole there (column titles, the first row of each page), the rules
// keep only the rows they have to themselves, and the issue date keeps its ten characters.
TEST_F(Relatorios, TextModeListsKeepTitlesDateAndRowsClearOfRules) {
    Secretarias(3);
    Executa({QStringLiteral("INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao) VALUES "
                            "('0001', '1 - CONSERTOS', 'CAMARA DE AR')")});
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<TelaRelatorioBase>()> abre;
        const char* titulos;  // the column titles' row, accents left out as the printer's bytes are read
        const char* primeira; // the first row of data
    };
    const Caso casos[] = {
        {"secretarias", [this] { return std::unique_ptr<TelaRelatorioBase>(Abre<frmRel00328>()); },
         "^ *Codigo +Descricao +Responsavel +Portaria *$", "^ +01 +SECRETARIA NUMERO 001 +RESPONSAVEL 001 +PORT-001$"},
        {"tipos", [this] { return std::unique_ptr<TelaRelatorioBase>(Abre<RelacaoAuxiliar>(332L)); },
         "^Tipo de Servico +Descricao do Servico$", "^CONSERTOS +CAMARA DE AR$"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = c.abre();
        // An accented letter reaches the printer as the letter, a backspace and its mark.
        const QString texto = QString::fromLatin1(ImprimeTextoNaFila(*j, QString::fromLatin1(c.nome)))
                                  .remove(QRegularExpression(QStringLiteral("\\x08.")));
        const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r?\n")));
        // The index of the first row the pattern matches whole.
        const auto linha = [&linhas](const char* padrao) {
            return linhas.indexOf(QRegularExpression(QString::fromLatin1(padrao)));
        };
        EXPECT_GE(linha(c.titulos), 0) << texto.toStdString();
        EXPECT_GE(linha(c.primeira), 0) << texto.toStdString();
        EXPECT_GE(linha("EMISSAO: +\\d\\d/\\d\\d/\\d{4} .*"), 0) << texto.toStdString();
        for (const QString& l : linhas) {
            if (l.contains(u'_')) {
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^ *_+ *$")).match(l).hasMatch()) << l.toStdString();
            }
        }
        j->close();
        core::FechaBancos();
    }
}

TEST_F(Relatorios, AuxiliaryListsLayoutAndDifferences) {
    QStringList sqls;
    for (int i = 1; i <= 100; ++i)
        sqls << QStringLiteral("INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('%1', 'NATUREZA %1')").arg(i, 3, 10, QChar(u'0'));
    sqls << QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('02', '2 - LUBRIFICANTE', 'OLEO 40')")
         << QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('01', '2 - LUBRIFICANTE', NULL)")
         << QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('03', '1 - COMBUSTIVEL', 'GASOLINA')")
         << QStringLiteral("INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0001', '1 - MOTOR', 'PISTAO')")
         << QStringLiteral("INSERT INTO Pecas (Codigo_p, [Tipo pecas], Descricao) VALUES ('0002', '2 - FREIO', 'DISCO')")
         << QStringLiteral("INSERT INTO Tipo_servico ([Codigo servico], Tipo_servico, Descricao) VALUES ('0001', '1 - CONSERTOS', 'CAMARA')");
    Executa(sqls);
    // 331: 47 rows a page, the first at 29.62 mm, 4.7 mm apart.
    auto natureza = Abre<RelacaoAuxiliar>(331L);
    const QString pdf = pasta.filePath(QStringLiteral("natureza.pdf"));
    natureza->criaImpressora = [&] { return std::make_unique<SuperficieImpressora>(QString(), pdf); };
    Destino(*natureza, Destino::Impressora);
    natureza->botOk_Click();
    EXPECT_EQ(natureza->Moldura().Marcas(), (std::vector<int>{0, 47, 94, -1}));
    EXPECT_EQ(PaginasPdf(pdf), 3);
    EXPECT_TRUE(TextoPdf(pdf, 1).contains(QStringLiteral("RELAÇÃO DAS NATUREZAS DE VIAGENS")));
    EXPECT_TRUE(TextoPdf(pdf, 2).contains(QStringLiteral("NATUREZA 048")));
    EXPECT_TRUE(TamanhoPaginaPdf(pdf).startsWith(QStringLiteral("595"))); // A4
    natureza->close();
    core::FechaBancos();

    // 334: sorted by type then code; a null description prints the code and " - ".
    auto combustivel = Abre<RelacaoAuxiliar>(334L);
    const QString txt = pasta.filePath(QStringLiteral("combustivel.txt"));
    Destino(*combustivel, Destino::Arquivo, Exporta::Texto, txt);
    combustivel->botOk_Click();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    EXPECT_LT(t.indexOf("03 - GASOLINA"), t.indexOf("01 -"));
    EXPECT_LT(t.indexOf("01 -"), t.indexOf("02 - OLEO 40"));
    EXPECT_TRUE(t.contains("COMBUSTIVEL")); // type from its 5th character
    combustivel->close();
    core::FechaBancos();

    // 333 lists every part by description whatever the filter; 332 prints on Letter paper.
    auto pecas = Abre<RelacaoAuxiliar>(333L);
    EXPECT_TRUE(pecas->botFiltra->isHidden()); // the filter would choose nothing: not offered
    pecas->DefineFiltro(QStringLiteral("[Tipo pecas] LIKE '1*'"), QString());
    const QString txtPecas = pasta.filePath(QStringLiteral("pecas.txt"));
    Destino(*pecas, Destino::Arquivo, Exporta::Texto, txtPecas);
    pecas->botOk_Click();
    QFile fp(txtPecas);
    ASSERT_TRUE(fp.open(QIODevice::ReadOnly));
    const QByteArray tp = fp.readAll();
    EXPECT_LT(tp.indexOf("DISCO"), tp.indexOf("PISTAO"));
    pecas->close();
    core::FechaBancos();

    auto servicos = Abre<RelacaoAuxiliar>(332L);
    const QString pdfServ = pasta.filePath(QStringLiteral("servicos.pdf"));
    servicos->criaImpressora = [&] { return std::make_unique<SuperficieImpressora>(QString(), pdfServ); };
    Destino(*servicos, Destino::Impressora);
    servicos->botOk_Click();
    EXPECT_TRUE(TamanhoPaginaPdf(pdfServ).startsWith(QStringLiteral("612"))); // Letter
    EXPECT_TRUE(TextoPdf(pdfServ).contains(QStringLiteral("CONSERTOS")));
}

TEST_F(Relatorios, TrelPreselectsPrinterAndText) {
    Executa({QStringLiteral("UPDATE Usuario SET Trel = 1")});
    // On a station without printer the preview stays chosen, the text print type still is.
    const QString impressora = ImpressoraDoPrograma();
    DefineImpressoraDoPrograma(QString());
    if (!HaImpressoraNaEstacao()) {
        auto semImpressora = Abre<RelacaoAuxiliar>(331L);
        EXPECT_TRUE(semImpressora->opcFrame0Cp[Destino::Video]->isChecked());
        EXPECT_TRUE(semImpressora->opcFrame3Cp[1]->isChecked());
    }
    DefineImpressoraDoPrograma(QStringLiteral("Matricial"));
    auto j = Abre<RelacaoAuxiliar>(331L);
    DefineImpressoraDoPrograma(impressora);
    EXPECT_TRUE(j->opcFrame0Cp[Destino::Impressora]->isChecked());
    EXPECT_TRUE(j->opcFrame3Cp[1]->isChecked());
    EXPECT_TRUE(j->txtCopias->parentWidget()->isEnabled());
    EXPECT_FALSE(j->txtArquivo->isEnabled());
    j->resize(560, 430);
    j->show();
    GuardaImagem(j->grab().toImage(), QStringLiteral("relatorio-331.png"));
    auto secretarias = std::make_unique<frmRel00328>(); // does not read Trel
    EXPECT_TRUE(secretarias->opcFrame0Cp[Destino::Video]->isChecked());
}

TEST_F(Relatorios, FormatFollowsTheFileAndTheOptionsEnable) {
    EXPECT_EQ(TelaRelatorioBase::SegueExtensao(QStringLiteral("/rel/LISTA.html"), Exporta::Jpeg), QStringLiteral("/rel/LISTA.jpg"));
    EXPECT_EQ(TelaRelatorioBase::SegueExtensao(QStringLiteral("/rel.d/LISTA"), Exporta::Jpeg), QStringLiteral("/rel.d/LISTA.jpg"));
    auto j = Abre<frmRel00328>();
    j->show();
    Destino(*j, Destino::Arquivo);
    j->HabilitaOpcoes();
    EXPECT_TRUE(j->txtFormato->isEnabled());
    EXPECT_FALSE(j->txtCopias->parentWidget()->isEnabled());
    j->txtFormato->setCurrentIndex(Exporta::Texto);
    EXPECT_FALSE(j->opcFrame3Cp[0]->parentWidget()->isEnabled()); // print type only for drawn formats
    EXPECT_TRUE(j->txtArquivo->text().endsWith(QStringLiteral("/Temp.txt")));
    j->txtFormato->setCurrentIndex(Exporta::Gif);
    EXPECT_TRUE(j->opcFrame3Cp[0]->parentWidget()->isEnabled());
    EXPECT_TRUE(j->txtArquivo->text().endsWith(QStringLiteral("/Temp.gif")));
    EXPECT_FALSE(j->opcFrame0Cp[Destino::Correio]->isEnabled()); // no e-mail window yet
}

TEST_F(Relatorios, MenuFactoriesMakeEachListWithItsEmailDestinationAndPreviewStandIn) {
    ASSERT_TRUE(core::AbreBancos(true));
    const auto fabricas = shell::RegistroJanelas(reports::JanelasRelatoriosListas()).Fabricas();
    const QStringList classes = {QStringLiteral("frmRel00328"), QStringLiteral("frmRel00331"),
                                 QStringLiteral("frmRel00332"), QStringLiteral("frmRel00333"),
                                 QStringLiteral("frmRel00334"), QStringLiteral("frmRel00434"),
                                 QStringLiteral("frmFrm437"), QStringLiteral("frmRel00329"),
                                 QStringLiteral("frmRel00330")};
    EXPECT_EQ(QStringList(fabricas.keys()).size(), classes.size());
    for (const QString& classe : classes) {
        SCOPED_TRACE(classe.toStdString());
        ASSERT_TRUE(fabricas.contains(classe));
        std::unique_ptr<QWidget> janela(fabricas.value(classe)());
        auto* tela = dynamic_cast<TelaRelatorioBase*>(janela.get());
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->objectName(), classe);
        EXPECT_TRUE(tela->opcFrame0Cp[Destino::Correio]->isEnabled());
        // The preview stands in for the window only while the window itself is hidden behind it.
        EXPECT_EQ(reports::PreviewDoRelatorio(tela), nullptr);
        tela->vgVisivel = false;
        EXPECT_EQ(reports::PreviewDoRelatorio(tela), tela->vgFP);
        tela->vgVisivel = true;
    }
    QWidget avulsa;
    EXPECT_EQ(reports::PreviewDoRelatorio(&avulsa), nullptr);
}

} // namespace
