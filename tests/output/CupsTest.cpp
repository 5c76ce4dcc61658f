// A real CUPS queue: the test starts its own scheduler on a private port and folder, with a queue
// whose device appends every job to a file, sends the raw text pages and a graphic print to it,
// and stops the scheduler at the end.
#include "UnidadeRelatorios.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "output/ImprimeTexto.h"
#include "platform/saida/FilaImpressao.h"
#include "output/FonteGrade.h"
#include "output/SelecaoImpressora.h"
#include "output/frmImpCons.h"
#include "reports/lists/frmRel00328.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTcpServer>
#include <QDir>
#include <unistd.h>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

#include <cups/cups.h>

using namespace zov;
using namespace zov::output;
using namespace zov::output::teste;

namespace {

// The scheduler of the test, in a folder of its own.
class CupsPrivado {
public:
    bool Inicia(const QString& pasta) {
        m_pasta = pasta;
        QTcpServer livre;
        if (!livre.listen(QHostAddress::LocalHost, 0))
            return false;
        m_porta = livre.serverPort();
        livre.close();
        for (const char* d : {"spool", "cache", "state", "log", "bin/backend", "saida"})
            QDir().mkpath(Caminho(QString::fromLatin1(d)));
        QFile::setPermissions(Caminho(QStringLiteral("saida")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                                    QFileDevice::WriteOther | QFileDevice::ExeOther);
        for (const char* d : {"filter", "daemon", "notifier", "cgi-bin"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(d), Caminho(QStringLiteral("bin/") + QString::fromLatin1(d)));
        // The device of the queue: every job appended to the file named after "arquivo:".
        Escreve(QStringLiteral("bin/backend/arquivo"),
                "#!/bin/sh\n"
                "if [ $# -eq 0 ]; then echo 'direct arquivo \"Unknown\" \"Arquivo\"'; exit 0; fi\n"
                "destino=\"${DEVICE_URI#arquivo:}\"\n"
                "if [ -n \"$6\" ]; then cat \"$6\" >> \"$destino\"; else cat >> \"$destino\"; fi\n");
        QFile::setPermissions(Caminho(QStringLiteral("bin/backend/arquivo")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Escreve(QStringLiteral("cupsd.conf"),
                QStringLiteral("Listen 127.0.0.1:%1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                               "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n")
                    .arg(m_porta)
                    .toUtf8());
        QString arquivos = QStringLiteral("FileDevice Yes\nServerRoot %1\nServerBin %1/bin\nRequestRoot %1/spool\n"
                                          "CacheDir %1/cache\nStateDir %1/state\nTempDir %1/spool\n"
                                          "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                               .arg(m_pasta);
        if (geteuid() == 0)
            arquivos += QStringLiteral("User lp\nGroup lp\n");
        Escreve(QStringLiteral("cups-files.conf"), arquivos.toUtf8());
        QFile::setPermissions(m_pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup);
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), Caminho(QStringLiteral("cupsd.conf")),
                       QStringLiteral("-s"), Caminho(QStringLiteral("cups-files.conf"))});
        if (!m_cupsd.waitForStarted(zov::teste::kGuardaMs))
            return false;
        // Ready when it answers on its port.
        QDeadlineTimer prazo(zov::teste::kGuardaMs);
        while (!prazo.hasExpired()) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_porta);
            if (s.waitForConnected(200))
                break;
            if (m_cupsd.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(50);
        }
        const QByteArray servidor = QStringLiteral("127.0.0.1:%1").arg(m_porta).toUtf8();
        qputenv("CUPS_SERVER", servidor);
        cupsSetServer(servidor.constData());
        QProcess lpadmin;
        lpadmin.start(QStringLiteral("lpadmin"), {QStringLiteral("-h"), QString::fromUtf8(servidor), QStringLiteral("-p"),
                                                  QStringLiteral("teste"), QStringLiteral("-v"),
                                                  QStringLiteral("arquivo:") + Saida(), QStringLiteral("-E")});
        return lpadmin.waitForFinished(zov::teste::kGuardaMs) && lpadmin.exitCode() == 0;
    }
    ~CupsPrivado() {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(zov::teste::kGuardaMs)) {
                m_cupsd.kill();
                m_cupsd.waitForFinished(zov::teste::kGuardaMs);
            }
        }
        qunsetenv("CUPS_SERVER");
    }
    // A second queue described by a PPD (its paper and printable area), writing to its own file.
    bool AdicionaFila(const QString& nome, const QByteArray& ppd) {
        Escreve(nome + QStringLiteral(".ppd"), ppd);
        QProcess lpadmin;
        lpadmin.start(QStringLiteral("lpadmin"),
                      {QStringLiteral("-h"), QStringLiteral("127.0.0.1:%1").arg(m_porta), QStringLiteral("-p"), nome,
                       QStringLiteral("-v"), QStringLiteral("arquivo:") + Saida(nome), QStringLiteral("-P"),
                       Caminho(nome + QStringLiteral(".ppd")), QStringLiteral("-E")});
        return lpadmin.waitForFinished(zov::teste::kGuardaMs) && lpadmin.exitCode() == 0;
    }
    // Runs a CUPS command (cupsreject, cupsaccept...) against this scheduler.
    bool Comando(const QString& programa, const QStringList& argumentos) const {
        QProcess p;
        p.start(programa, QStringList{QStringLiteral("-h"), QStringLiteral("127.0.0.1:%1").arg(m_porta)} + argumentos);
        return p.waitForFinished(zov::teste::kGuardaMs) && p.exitCode() == 0;
    }
    // The jobs the queue was given, done or not.
    static int Tarefas(const char* fila) {
        cups_job_t* tarefas = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &tarefas, fila, 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, tarefas);
        return n;
    }
    QString Saida(const QString& fila = QStringLiteral("fila")) const {
        return Caminho(QStringLiteral("saida/%1.prn").arg(fila));
    }
    // Waits until the queue's file holds at least n bytes.
    // The queue's output file as it stands once `pronto` holds for it (or the guard's time ran out).
    QByteArray EsperaSaida(const QString& fila, const std::function<bool(const QByteArray&)>& pronto) const {
        QByteArray lido;
        // What was read when the wait ended is the answer: the caller checks it.
        (void)QTest::qWaitFor([&] {
            QFile f(Saida(fila));
            lido = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            return pronto(lido);
        }, zov::teste::kGuardaMs);
        return lido;
    }

    QByteArray Espera(qint64 n, const QString& fila = QStringLiteral("fila")) const {
        return EsperaSaida(fila, [n](const QByteArray& b) { return b.size() >= n; });
    }

    // Waits for the queue's whole PDF job (up to its "%%EOF") and writes it to `pdf`; false when the
    // queue's file does not hold a PDF.
    bool GravaTarefaPdf(const QString& fila, const QString& pdf) const {
        const QByteArray job = EsperaSaida(fila, [](const QByteArray& b) { return b.trimmed().endsWith("%%EOF"); });
        QFile f(pdf);
        return job.startsWith("%PDF") && f.open(QIODevice::WriteOnly) && f.write(job) == job.size();
    }

private:
    QString Caminho(const QString& nome) const { return m_pasta + u'/' + nome; }
    void Escreve(const QString& nome, const QByteArray& dados) {
        QFile f(Caminho(nome));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(dados);
    }
    QString m_pasta;
    quint16 m_porta = 0;
    QProcess m_cupsd;
};

class Cups : public UnidadeRelatorios {
protected:
    static void SetUpTestSuite() {
        AplicacaoDeTeste();
    }
    void SetUp() override {
        if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")))
            GTEST_SKIP() << "cupsd is not installed";
        UnidadeRelatorios::SetUp();
        ASSERT_TRUE(cups.Inicia(pastaCups.path()));
    }
    QTemporaryDir pastaCups;
    CupsPrivado cups;
};

TEST_F(Cups, RawTextJobReachesTheDeviceUnchanged) {
    {
        ImprimeTexto t(platform::FilaCups(), QStringLiteral("teste"), QStringLiteral("ZOV"));
        t.setMaxLinhas(3);
        t.Imprime(QStringLiteral("RELAÇÃO 2\r\n"));
        t.Imprime(QStringLiteral("fim\r\n"));
        t.EndDoc();
    }
    const QByteArray reset = QByteArray("\x1B@\x1B" "2\x1B" "C\x03\x12\x1Bk\x01\x1Bx", 13) + QByteArray(1, 0) + "\x1BP";
    const QByteArray esperado = reset + "RELAC\b,A\b~O 2\r\nfim\r\n";
    EXPECT_EQ(cups.Espera(esperado.size()).toHex(' '), esperado.toHex(' '));
    EXPECT_THROW(ImprimeTexto(platform::FilaCups(), QStringLiteral("nao-existe"), {}), ErroImpressao);
}

TEST_F(Cups, ReportPrintedInTextAndGraphicModes) {
    Secretarias(70);
    ASSERT_TRUE(core::AbreBancos(true));
    reports::frmRel00328 j;
    QStringList mensagens;
    j.mensagem = [&](bool, const QString& t) { mensagens << t; };
    j.criaImpressora = [] { return std::make_unique<SuperficieImpressora>(QStringLiteral("teste")); };
    j.opcFrame0Cp[Destino::Impressora]->click();
    j.opcFrame3Cp[1]->click();
    j.botOk_Click();
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    // Two pages of 57 lines: two jobs, each opened by the reset with its page length.
    const QByteArray b = cups.EsperaSaida(QStringLiteral("fila"), [](const QByteArray& lido) {
        return lido.size() >= 2 * 57 * 2 && lido.count("SECRETARIA NU\b'MERO 070") > 0;
    });
    EXPECT_EQ(b.count(QByteArray("\x1B@", 2)), 2);
    EXPECT_TRUE(b.contains("SECRETARIA NU\b'MERO 001"));
    EXPECT_TRUE(b.contains("SECRETARIA NU\b'MERO 070"));
    // The raw jobs of the pages alone: no blank page of the graphic printer after them.
    EXPECT_EQ(CupsPrivado::Tarefas("teste"), 2);

    // Graphic printing goes through Qt's printing to the same queue.
    QFile::remove(cups.Saida());
    j.opcFrame3Cp[0]->click();
    j.botOk_Click();
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    const QByteArray pdf = cups.Espera(1000);
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(40).toStdString();
    EXPECT_EQ(CupsPrivado::Tarefas("teste"), 3);

    // A queue that refuses jobs is told, and no job is made (Qt's printer would say nothing).
    ASSERT_TRUE(cups.Comando(QStringLiteral("cupsreject"), {QStringLiteral("teste")}));
    for (const int tipo : {0, 1}) { // graphic, text
        SCOPED_TRACE(tipo);
        mensagens.clear();
        j.opcFrame3Cp[tipo]->click();
        j.botOk_Click();
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens[0].contains(QStringLiteral("A impressora \"teste\" não está aceitando trabalhos")))
            << mensagens[0].toStdString();
        EXPECT_EQ(CupsPrivado::Tarefas("teste"), 3);
    }
}

// An A5 printer with a 12-point unprintable border; it takes PDF as it comes.
const QByteArray kPpdA5 = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZOVA5.PPD"
*Manufacturer: "ZOV"
*Product: "(Teste A5)"
*ModelName: "Teste A5"
*ShortNickName: "Teste A5"
*NickName: "Teste A5"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A5
*PageSize A5/A5: "<</PageSize[420 595]/ImagingBBox null>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A5
*PageRegion A5/A5: "<</PageSize[420 595]/ImagingBBox null>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A5
*ImageableArea A5/A5: "12 12 408 583"
*ImageableArea A4/A4: "12 12 583 830"
*DefaultPaperDimension: A5
*PaperDimension A5/A5: "420 595"
*PaperDimension A4/A4: "595 842"
)PPD";

TEST_F(Cups, GridPrintLaysOutOnThePrintableAreaOfTheChosenPrinter) {
    ASSERT_TRUE(cups.AdicionaFila(QStringLiteral("a5"), kPpdA5));
    QList<ColunaGrade> colunas(3);
    colunas[0].titulo = colunas[0].campo = QStringLiteral("Placa");
    colunas[1].titulo = colunas[1].campo = QStringLiteral("Descricao");
    colunas[1].larguraTwips = 4000;
    colunas[2].titulo = colunas[2].campo = QStringLiteral("Km");
    colunas[2].tipo = TipoCampo::Longo;
    colunas[2].larguraTwips = 3000; // the three columns do not fit across A5: Km wraps to a second line
    QStandardItemModel modelo(0, 3);
    for (int r = 0; r < 80; ++r)
        modelo.appendRow({new QStandardItem(QStringLiteral("PL%1").arg(r, 4, 10, QChar(u'0'))),
                          new QStandardItem(QStringLiteral("VEÍCULO %1").arg(r)), new QStandardItem(QString::number(r))});
    FonteGradeModelo fonte(QStringLiteral("Veículos - Frota"), colunas, modelo);

    DefineImpressoraDoPrograma(QStringLiteral("a5"));
    frmImpCons janela(fonte);
    QStringList mensagens;
    janela.mensagem = [&](bool, const QString& t) { mensagens << t; };
    // 420 × 595 points less 12 points on each side.
    EXPECT_NEAR(janela.vgLarguraMm, (408 - 12) / 72.0 * 25.4, 0.5);
    EXPECT_NEAR(janela.vgAlturaMm, (583 - 12) / 72.0 * 25.4, 0.5);
    janela.opcFrame0Cp[1]->click();
    janela.botOk_Click();
    DefineImpressoraDoPrograma(QString());
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();

    const QString pdf = pasta.filePath(QStringLiteral("a5.pdf"));
    ASSERT_TRUE(cups.GravaTarefaPdf(QStringLiteral("a5"), pdf));
    if (!qEnvironmentVariableIsEmpty("ZOV_IMAGENS"))
        QFile::copy(pdf, QDir(qEnvironmentVariable("ZOV_IMAGENS")).filePath(QStringLiteral("grade-a5.pdf")));
    // The printer's own paper, not A4.
    const QStringList tamanho = TamanhoPaginaPdf(pdf).split(QStringLiteral(" x "));
    ASSERT_EQ(tamanho.size(), 2);
    EXPECT_NEAR(tamanho[0].toDouble(), 420, 1.5);
    EXPECT_NEAR(tamanho[1].toDouble(), 595, 1.5);
    // Every row once, and the pages as short as the paper: fewer than 40 rows a page.
    const int paginas = PaginasPdf(pdf);
    EXPECT_GE(paginas, 3);
    const QString texto = TextoPdf(pdf);
    EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("PL00\\d\\d"))), 80);
    // The page number block ends inside the sheet: every word's right edge within 420 points.
    const QString caixas = Roda(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    double direita = 0;
    const QRegularExpression xMax(QStringLiteral("xMax=\"([\\d.]+)\""));
    for (auto it = xMax.globalMatch(caixas); it.hasNext();)
        direita = std::max(direita, it.next().captured(1).toDouble());
    EXPECT_GT(direita, 300);
    EXPECT_LE(direita, 420);
}

// Gives the program's printer back as the other tests expect it: the default, portrait, no paper chosen.
struct VoltaImpressoraDoPrograma {
    ~VoltaImpressoraDoPrograma() {
        QPrinter retrato;
        retrato.setPageOrientation(QPageLayout::Portrait);
        AdotaImpressoraDoDialogo(retrato);
        DefineImpressoraDoPrograma(QString());
    }
};

// The set-up's choice on a real queue whose own paper is another (A5): A4 landscape chosen there
// opens the set-up again on A4 landscape, not on the queue's paper, and a print that sets no paper of
// its own (a graph, a window's picture) comes out on it. The set-up's confirm button does not read
// "Imprimir": it prints nothing.
TEST_F(Cups, ThePrinterSetUpKeepsItsPaperAndAGraphFollowsIt) {
    ASSERT_TRUE(cups.AdicionaFila(QStringLiteral("a5"), kPpdA5));
    QPrinter escolhida;
    escolhida.setPrinterName(QStringLiteral("a5"));
    escolhida.setPageSize(QPageSize(QPageSize::A4));
    escolhida.setPageOrientation(QPageLayout::Landscape);
    AdotaImpressoraDoDialogo(escolhida);
    const VoltaImpressoraDoPrograma volta;

    QPrinter reaberta;
    AplicaConfiguracaoDoPrograma(reaberta);
    EXPECT_EQ(reaberta.printerName(), QStringLiteral("a5"));
    EXPECT_EQ(reaberta.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(reaberta.pageLayout().orientation(), QPageLayout::Landscape);
    {
        QPrintDialog dialogo(&reaberta);
        PreparaDialogoConfiguracao(dialogo);
        QStringList textos;
        for (const QPushButton* b : dialogo.findChildren<QPushButton*>())
            textos << b->text().remove(u'&');
        EXPECT_TRUE(textos.contains(QStringLiteral("OK"))) << textos.join(u';').toStdString();
        EXPECT_FALSE(textos.contains(QStringLiteral("Imprimir")) || textos.contains(QStringLiteral("Print")))
            << textos.join(u';').toStdString();
    }

    std::unique_ptr<SuperficieImpressora> grafico = NovaImpressoraDoPrograma();
    ASSERT_TRUE(grafico);
    grafico->Pintor().drawText(QPointF(100, 100), QStringLiteral("GRÁFICO"));
    ASSERT_TRUE(grafico->Termina());
    const QString pdf = pasta.filePath(QStringLiteral("grafico-a4.pdf"));
    ASSERT_TRUE(cups.GravaTarefaPdf(QStringLiteral("a5"), pdf));
    // A4 across: 842 × 595 points.
    const QStringList tamanho = TamanhoPaginaPdf(pdf).split(QStringLiteral(" x "));
    ASSERT_EQ(tamanho.size(), 2) << TamanhoPaginaPdf(pdf).toStdString();
    EXPECT_NEAR(tamanho[0].toDouble(), 842, 1.5);
    EXPECT_NEAR(tamanho[1].toDouble(), 595, 1.5);
}

} // namespace

namespace {

// The printer set-up as the clerk confirms it: the real dialog on the program's printer, accepted
// as it opened, or after its properties were opened and confirmed; the paper the properties' list
// showed, when they were opened.
QPageSize::PageSizeId ConfirmaConfiguracao(bool abrePropriedades) {
    QPageSize::PageSizeId mostrado = QPageSize::Custom;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(zov::teste::EsperaQue([] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()); }));
        auto* dialogo = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (abrePropriedades) {
            auto* botao = dialogo->findChild<QPushButton*>(QStringLiteral("properties"));
            ASSERT_NE(botao, nullptr);
            QTimer::singleShot(0, [&, dialogo] {
                QDialog* propriedades = nullptr;
                ASSERT_TRUE(zov::teste::EsperaQue([&] {
                    propriedades = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    return propriedades && propriedades != dialogo;
                }));
                auto* lista = propriedades->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                ASSERT_NE(lista, nullptr);
                // The size shown, whatever the wait saw, is what the caller checks.
                (void)zov::teste::EsperaQue([&] { return lista->currentData().value<QPageSize>().id() == QPageSize::A4; });
                mostrado = lista->currentData().value<QPageSize>().id();
                propriedades->accept();
            });
            botao->click();
        }
        dialogo->accept();
    });
    EXPECT_TRUE(ConfiguraImpressora(nullptr));
    return mostrado;
}

// On a queue whose own paper is another (A5), A4 chosen in the set-up stays A4 however often the
// set-up is opened and confirmed, and an orientation changed alone keeps it: the next print goes
// out on A4.
TEST_F(Cups, ThePrinterSetUpReopensOnThePaperChosen) {
    ASSERT_TRUE(cups.AdicionaFila(QStringLiteral("a5"), kPpdA5));
    QPrinter escolhida;
    escolhida.setPrinterName(QStringLiteral("a5"));
    escolhida.setPageSize(QPageSize(QPageSize::A4));
    AdotaImpressoraDoDialogo(escolhida);
    const VoltaImpressoraDoPrograma volta;
    for (int vez = 1; vez <= 2; ++vez) {
        ConfirmaConfiguracao(false);
        EXPECT_EQ(PapelDaImpressora(QStringLiteral("a5")).id(), QPageSize::A4) << "confirmed " << vez << " time(s)";
    }
    // Its properties opened again show the A4 chosen, and confirmed keep it.
    EXPECT_EQ(ConfirmaConfiguracao(true), QPageSize::A4);
    EXPECT_EQ(PapelDaImpressora(QStringLiteral("a5")).id(), QPageSize::A4);
    std::unique_ptr<SuperficieImpressora> impressao = NovaImpressoraDoPrograma();
    ASSERT_TRUE(impressao);
    EXPECT_EQ(impressao->Impressora().pageLayout().pageSize().id(), QPageSize::A4);
}

} // namespace
