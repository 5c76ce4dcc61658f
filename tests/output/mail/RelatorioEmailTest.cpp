// A report of the proving set mailed end to end: the secretariats list, destination e-mail, the
// e-mail window sending the HTML export to a local SMTP server.
#include "UnidadeRelatorios.h"
#include "apoio/Espera.h"
#include "platform/mail/ServidoresTeste.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Ini.h"
#include "core/base/Recursos.h"
#include "output/EstadoSaida.h"
#include "output/SaidaRelatorio.h"
#include "output/TelaRelatorioBase.h"
#include "core/sessao/Sessao.h"
#include "output/mail/EMailRelatorio.h"
#include "output/mail/frmEnviaEMail.h"
#include "platform/ui/TarvoBotao.h"
#include "reports/lists/frmRel00328.h"
#include "output/FonteGrade.h"
#include "output/frmImpCons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeWidget>

using namespace zov;
using namespace zov::output;
using namespace zov::output::teste;

namespace {

// The tests that open the databases and write the unit's settings share this fixture; the naming
// test near the end needs neither and is a plain TEST.
class RelatorioPorEMail : public UnidadeRelatorios {
protected:
    // Runs once before the first test of the suite, because no widget can be built before there is
    // a QApplication.
    static void SetUpTestSuite() { AplicacaoDeTeste(); }
    // The unit's e-mail settings: format 1 and one recipient, Ana.
    static void UmDestinatario() {
        // A recipient is one string whose fields are joined by character 216 (Ø): the name, the
        // address and a last field, here "0".
        const QChar sep(216);
        // Format "1" is what the first test later finds as optFormato[1] checked in the e-mail
        // window.
        core::GravaIni(QStringLiteral("E-Mail"), QStringLiteral("Formato"), QStringLiteral("1"), core::gArqIni);
        // The count goes with the numbered keys: one recipient means one key, "Destinatário 1",
        // and one line in the window's list.
        core::GravaIni(QStringLiteral("E-Mail"), QStringLiteral("Número destinatários"), QStringLiteral("1"), core::gArqIni);
        core::GravaIni(QStringLiteral("E-Mail"), QStringLiteral("Destinatário 1"),
                       QStringLiteral("Ana") + sep + QStringLiteral("ana@prefeitura.gov.br") + sep + QStringLiteral("0"),
                       core::gArqIni);
    }
};

// The report window opens the e-mail window by itself and hands out no pointer, so the tests look
// for it among the application's top-level widgets. A hidden one is passed over, which lets the
// same search also tell that no e-mail window is open.
frmEnviaEMail* JanelaEMail()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* j = qobject_cast<frmEnviaEMail*>(w); j && j->isVisible())
            return j;
    // Callers check for null before touching the window; one test expects null, to show that
    // nothing opened.
    return nullptr;
}

TEST_F(RelatorioPorEMail, ListaDeSecretariasChegaAoServidorComoAnexo)
{
    // The rows go in before the report runs, since a report without rows is not mailed.
    Secretarias(12);
    ServidorSmtp servidor;
    ASSERT_TRUE(core::AbreBancos(true));
    // Written before OK opens the e-mail window, whose format and recipient list are compared with
    // these settings below.
    UmDestinatario();

    auto j = std::make_unique<reports::frmRel00328>();
    QStringList mensagens;
    // The window's messages are gathered here instead of being shown, so an empty list later means
    // that OK raised no complaint.
    j->mensagem = [&](bool, const QString& t) { mensagens << t; };
    // Without this the mail destination stays disabled, as the grid test at the end shows, and the
    // click below would choose nothing.
    InstalaEMail(*j);
    j->show();
    ASSERT_TRUE(j->opcFrame0Cp[Destino::Correio]->isEnabled());
    j->opcFrame0Cp[Destino::Correio]->click();
    j->txtFormato->setCurrentIndex(Exporta::Html);
    j->txtArquivo->setText(pasta.filePath(QStringLiteral("secretarias.html")));
    j->AtualizaVariaveis(1);
    QTest::mouseClick(j->botOk, Qt::LeftButton);
    // Checked before looking for the e-mail window: if OK was refused, the failure prints the
    // reason rather than just a missing window.
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
    // The report window steps aside while the mail is being written; it is only hidden, and the
    // end of the test expects it back.
    EXPECT_FALSE(j->isVisible());

    frmEnviaEMail* e = JanelaEMail();
    ASSERT_NE(e, nullptr);
    std::vector<QString> caixas;
    // The e-mail window has a hook of its own, with an icon in place of the report window's bool,
    // and its texts are kept apart from the report's.
    e->mensagem = [&](QMessageBox::Icon, const QString& t) { caixas.push_back(t); };
    EXPECT_TRUE(e->optFormato[1]->isChecked());
    EXPECT_EQ(e->lstDest->topLevelItemCount(), 1);
    e->txtSmtp->setText(QStringLiteral("127.0.0.1:%1").arg(servidor.Porta()));
    e->txtFrom[1]->setText(QStringLiteral("frota@prefeitura.gov.br"));
    e->txtAssunto->setText(QStringLiteral("Relação de Secretarias"));
    QTest::mouseClick(e->botEnviaEMail, Qt::LeftButton);
    // Exactly one box, the text of resource 9234, is what a successful sending says in these
    // tests. The size is asserted first because the next line indexes the vector.
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], core::LeRecurso(9234));

    // Messages are numbered from 1 on the server, so the first mail is Mensagem(1), and it exists
    // only if this count holds.
    ASSERT_EQ(servidor.Quantas(), 1);
    const QJsonObject msg = servidor.Mensagem(1);
    EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Relação de Secretarias"));
    const QJsonArray anexos = msg["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0]["nome"].toString(), QStringLiteral("secretarias.html"));
    EXPECT_EQ(anexos[0]["tipo"].toString(), QStringLiteral("text/html"));
    // The 500 is just a floor showing that the attachment carries content; the exact size of the
    // HTML is left free.
    EXPECT_GT(anexos[0]["tamanho"].toInt(), 500);

    // The report window returns as a result of this click; pending events are run first so that
    // its visibility is settled when checked.
    QTest::mouseClick(e->botConcluido, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(j->isVisible()); // the report window comes back
}

// A report that finds no row is not mailed: the user reads what the screen destination says, and
// the server receives nothing; once there are rows, the same window's mail arrives with them.
TEST_F(RelatorioPorEMail, RelatorioSemLinhasNaoEEnviado)
{
    // Unlike the other report tests, no secretariats are added here, so the first sending finds an
    // empty list.
    ServidorSmtp servidor;
    ASSERT_TRUE(core::AbreBancos(true));
    UmDestinatario();
    // Declared outside the lambda and not cleared between calls: a complaint in either sending
    // makes the check inside fail.
    QStringList mensagens;
    // A report window that mails its list as HTML; what the e-mail window then said.
    const auto envia = [&] {
        auto j = std::make_unique<reports::frmRel00328>();
        j->mensagem = [&](bool, const QString& t) { mensagens << t; };
        InstalaEMail(*j);
        j->show();
        j->opcFrame0Cp[Destino::Correio]->click();
        j->txtFormato->setCurrentIndex(Exporta::Html);
        j->txtArquivo->setText(pasta.filePath(QStringLiteral("secretarias.html")));
        j->AtualizaVariaveis(1);
        QTest::mouseClick(j->botOk, Qt::LeftButton);
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
        frmEnviaEMail* e = JanelaEMail();
        std::vector<QString> caixas;
        // The ASSERT macros return without a value, which a lambda returning a vector cannot do.
        // The failure is therefore added by hand and the empty list returned before the null
        // pointer is used.
        if (!e) {
            ADD_FAILURE() << "no e-mail window";
            return caixas;
        }
        e->mensagem = [&](QMessageBox::Icon, const QString& t) { caixas.push_back(t); };
        e->txtSmtp->setText(QStringLiteral("127.0.0.1:%1").arg(servidor.Porta()));
        e->txtFrom[1]->setText(QStringLiteral("frota@prefeitura.gov.br"));
        QTest::mouseClick(e->botEnviaEMail, Qt::LeftButton);
        // The window may already have closed itself when there was nothing to send. The pointer is
        // compared with a fresh search, not followed, so the button is clicked only if that window
        // is still showing.
        if (JanelaEMail() == e) QTest::mouseClick(e->botConcluido, Qt::LeftButton);
        // Waited for before the lambda ends, because j is destroyed on return.
        EXPECT_TRUE(zov::teste::EsperaQue([&] { return j->isVisible(); }));
        return caixas;
    };
    // Comparing whole vectors checks the number of boxes as well as the text: one box, with the
    // no-data wording and no success message beside it.
    EXPECT_EQ(envia(), std::vector<QString>{JanelaSaida::TextoSemDados()});
    EXPECT_EQ(servidor.Quantas(), 0);

    // Added only after the empty run, with the databases still open, so the difference between the
    // two sendings is the rows alone.
    Secretarias(2);
    EXPECT_EQ(envia(), std::vector<QString>{core::LeRecurso(9234)});
    ASSERT_EQ(servidor.Quantas(), 1); // only the mail with rows went out
    const QJsonArray anexos = servidor.Mensagem(1)["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0]["nome"].toString(), QStringLiteral("secretarias.html"));
}

// The attachment is named after the output file with the chosen format's extension, whatever
// extension the typed name had, and travels with that format's type; nothing stays in the
// temporary folder.
TEST_F(RelatorioPorEMail, AnexoTemAExtensaoETipoDoFormatoEscolhido)
{
    Secretarias(3);
    ServidorSmtp servidor;
    ASSERT_TRUE(core::AbreBancos(true));
    // The same settings as UmDestinatario writes, but with a recipient at another domain.
    const QChar sep(216);
    core::GravaIni(QStringLiteral("E-Mail"), QStringLiteral("Formato"), QStringLiteral("1"), core::gArqIni);
    core::GravaIni(QStringLiteral("E-Mail"), QStringLiteral("Número destinatários"), QStringLiteral("1"), core::gArqIni);
    core::GravaIni(QStringLiteral("E-Mail"), QStringLiteral("Destinatário 1"),
                   QStringLiteral("Ana") + sep + QStringLiteral("ana@camara.info") + sep + QStringLiteral("0"), core::gArqIni);
    // The format doubles as the index chosen in the format box; the other two are the attachment
    // name and media type the server should report.
    struct Caso {
        int formato;
        QString nome, tipo;
    };
    // HTML is absent because the typed name below ends in .html: each of these formats has to
    // replace the extension, not merely keep it.
    const Caso casos[] = {
        {Exporta::Pdf, QStringLiteral("Relação de secretarias.pdf"), QStringLiteral("application/pdf")},
        {Exporta::Texto, QStringLiteral("Relação de secretarias.txt"), QStringLiteral("text/plain")},
        {Exporta::Word, QStringLiteral("Relação de secretarias.docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
    };
    // One server serves all the cases, so its count grows by one mail per case and n is also the
    // number of the newest message.
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        // Each case gets a fresh report window, destroyed at the end of its turn, so no choice
        // carries over from the format before.
        auto j = std::make_unique<reports::frmRel00328>();
        QStringList mensagens;
        j->mensagem = [&](bool, const QString& t) { mensagens << t; };
        InstalaEMail(*j);
        j->show();
        j->opcFrame0Cp[Destino::Correio]->click();
        j->txtFormato->setCurrentIndex(c.formato);
        j->txtArquivo->setText(pasta.filePath(QStringLiteral("Relação de secretarias.html")));
        j->AtualizaVariaveis(1);
        QTest::mouseClick(j->botOk, Qt::LeftButton);
        ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
        frmEnviaEMail* e = JanelaEMail();
        ASSERT_NE(e, nullptr);
        std::vector<QString> caixas;
        e->mensagem = [&](QMessageBox::Icon, const QString& t) { caixas.push_back(t); };
        e->txtSmtp->setText(QStringLiteral("127.0.0.1:%1").arg(servidor.Porta()));
        e->txtFrom[1]->setText(QStringLiteral("frota@prefeitura.gov.br"));
        QTest::mouseClick(e->botEnviaEMail, Qt::LeftButton);
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0], core::LeRecurso(9234));
        ASSERT_EQ(servidor.Quantas(), ++n);
        const QJsonArray anexos = servidor.Mensagem(n)["anexos"].toArray();
        ASSERT_EQ(anexos.size(), 1);
        EXPECT_EQ(anexos[0]["nome"].toString(), c.nome);
        // The server reports the name in two places, and both must give the accents and blanks of
        // "Relação de secretarias" back unchanged.
        EXPECT_EQ(anexos[0]["nome_tipo"].toString(), c.nome);
        EXPECT_EQ(anexos[0]["tipo"].toString(), c.tipo);
        EXPECT_GT(anexos[0]["tamanho"].toInt(), 100);
        // The attachment's name is looked for in the temporary folder after the sending, while the
        // e-mail window is still open.
        EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(c.nome)));
        QTest::mouseClick(e->botConcluido, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
}

// With the e-mail destination OK asks for the format, the one thing mailing needs; no output file
// is proposed, the attachment takes the report's title, and after sending the window shows no
// temporary file as its output file.
TEST_F(RelatorioPorEMail, SemFormatoPedeOFormatoEOAnexoLevaOTituloDoRelatorio)
{
    Secretarias(3);
    ServidorSmtp servidor;
    ASSERT_TRUE(core::AbreBancos(true));
    UmDestinatario();

    auto j = std::make_unique<reports::frmRel00328>();
    QStringList mensagens;
    j->mensagem = [&](bool, const QString& t) { mensagens << t; };
    InstalaEMail(*j);
    j->show();
    // A widget has the keyboard focus only inside the active window, so the window is activated
    // first; otherwise the focus checks below could not succeed.
    QApplication::setActiveWindow(j.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(j.get(), zov::teste::kGuardaMs));
    j->opcFrame0Cp[Destino::Correio]->click();
    // Index -1 leaves the box with no format chosen.
    j->txtFormato->setCurrentIndex(-1);
    QTest::mouseClick(j->botOk, Qt::LeftButton);
    // The whole list is compared: the format is the single thing asked for, and the empty output
    // file brings no message of its own.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Escolha o formato do arquivo a enviar.")});
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return j->txtFormato->hasFocus(); }));
    EXPECT_EQ(JanelaEMail(), nullptr);
    // Emptied so that the check after the second OK sees just that click's messages.
    mensagens.clear();

    j->txtFormato->setCurrentIndex(Exporta::Pdf);
    // Entering the field gives the window its occasion to propose a file name; it must stay empty.
    j->txtArquivo->setFocus();
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return j->txtArquivo->hasFocus(); }));
    EXPECT_EQ(j->txtArquivo->text(), QString()); // no file is proposed for the mail
    QTest::mouseClick(j->botOk, Qt::LeftButton);
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
    frmEnviaEMail* e = JanelaEMail();
    ASSERT_NE(e, nullptr);
    std::vector<QString> caixas;
    e->mensagem = [&](QMessageBox::Icon, const QString& t) { caixas.push_back(t); };
    e->txtSmtp->setText(QStringLiteral("127.0.0.1:%1").arg(servidor.Porta()));
    e->txtFrom[1]->setText(QStringLiteral("frota@prefeitura.gov.br"));
    QTest::mouseClick(e->botEnviaEMail, Qt::LeftButton);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], core::LeRecurso(9234));
    ASSERT_EQ(servidor.Quantas(), 1);
    const QJsonArray anexos = servidor.Mensagem(1)["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    // With an empty title the comparison below would be against ".pdf" alone, while the naming
    // rule falls back to "Relatorio".
    ASSERT_FALSE(j->windowTitle().isEmpty());
    EXPECT_EQ(anexos[0]["nome"].toString(), j->windowTitle() + QStringLiteral(".pdf"));
    EXPECT_EQ(anexos[0]["tipo"].toString(), QStringLiteral("application/pdf"));

    QTest::mouseClick(e->botConcluido, Qt::LeftButton);
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return j->isVisible(); }));
    EXPECT_EQ(j->txtArquivo->text(), QString()); // no removed temporary file shown as the output
}

// The name of the attachment: the typed file's name, else the report's title, else "Relatorio",
// each with the format's extension.
TEST(NomeDoAnexo, ArquivoDigitadoOuTituloOuRelatorio)
{
    struct Caso {
        QString arquivo, titulo;
        int formato;
        QString nome;
    };
    // Traced: "/home/ana/frota.html" as PDF loses folder and extension and gives "frota.pdf", the
    // title ignored. A title keeps its dots, so "Rel." survives, but its slash becomes a dash. A
    // file name of blanks counts as none, and a title of only blanks and dots also falls through
    // to "Relatorio".
    const Caso casos[] = {
        {QStringLiteral("/home/ana/frota.html"), QStringLiteral("Trocas"), Exporta::Pdf, QStringLiteral("frota.pdf")},
        {QString(), QStringLiteral("Relação de Secretarias"), Exporta::Pdf, QStringLiteral("Relação de Secretarias.pdf")},
        {QString(), QStringLiteral("Rel. Entradas/Saídas"), Exporta::Texto, QStringLiteral("Rel. Entradas-Saídas.txt")},
        {QString(), QString(), Exporta::Word, QStringLiteral("Relatorio.docx")},
        {QStringLiteral("  "), QStringLiteral(" .. "), Exporta::Html, QStringLiteral("Relatorio.html")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TelaRelatorioBase::NomeAnexo(c.arquivo, c.formato, c.titulo), c.nome) << c.titulo.toStdString();
}

// The grid print window mails its export the same way: the destination is offered once the
// program gives the e-mail window, the window hides while mailing and comes back after.
TEST_F(RelatorioPorEMail, ImpressaoDaGradeChegaAoServidorComoAnexo)
{
    ServidorSmtp servidor;
    ASSERT_TRUE(core::AbreBancos(true));
    UmDestinatario();

    // The model and the source built on it are declared before the window, so they are destroyed
    // after it.
    QStandardItemModel modelo(3, 2);
    for (int l = 0; l < 3; ++l) {
        modelo.setData(modelo.index(l, 0), QStringLiteral("00%1").arg(l + 1));
        modelo.setData(modelo.index(l, 1), QStringLiteral("VEÍCULO %1").arg(l + 1));
    }
    ColunaGrade codigo{QStringLiteral("Código"), QStringLiteral("Codigo_v"), TipoCampo::Texto, 900, true, 3, {}};
    ColunaGrade descricao{QStringLiteral("Descrição"), QStringLiteral("Descricao"), TipoCampo::Texto, 3000, true, 50, {}};
    FonteGradeModelo fonte{QStringLiteral("Veículos"), {codigo, descricao}, modelo};
    auto j = std::make_unique<frmImpCons>(fonte);
    QStringList mensagens;
    j->mensagem = [&](bool, const QString& t) { mensagens << t; };
    j->show();
    // Checked before and after InstalaEMail: it is this call that makes the destination available,
    // even on a window already shown.
    EXPECT_FALSE(j->opcFrame0Cp[3]->isEnabled());
    InstalaEMail(*j);
    ASSERT_TRUE(j->opcFrame0Cp[3]->isEnabled());
    j->opcFrame0Cp[3]->click();
    j->txtFormato->setCurrentIndex(Exporta::Html);
    j->txtArquivo->setText(pasta.filePath(QStringLiteral("veiculos.html")));
    QTest::mouseClick(j->botOk, Qt::LeftButton);
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
    EXPECT_FALSE(j->isVisible());

    frmEnviaEMail* e = JanelaEMail();
    ASSERT_NE(e, nullptr);
    std::vector<QString> caixas;
    e->mensagem = [&](QMessageBox::Icon, const QString& t) { caixas.push_back(t); };
    e->txtSmtp->setText(QStringLiteral("127.0.0.1:%1").arg(servidor.Porta()));
    e->txtFrom[1]->setText(QStringLiteral("frota@prefeitura.gov.br"));
    e->txtAssunto->setText(QStringLiteral("Veículos"));
    QTest::mouseClick(e->botEnviaEMail, Qt::LeftButton);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], core::LeRecurso(9234));
    ASSERT_EQ(servidor.Quantas(), 1);
    const QJsonArray anexos = servidor.Mensagem(1)["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0]["nome"].toString(), QStringLiteral("veiculos.html"));

    // Closing the e-mail window is what brings the grid window back, once the pending events have
    // run.
    QTest::mouseClick(e->botConcluido, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(j->isVisible());
}

} // namespace
