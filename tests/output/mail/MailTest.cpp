/*
 * Drives the e-mail window as a user does, by mouse and keys, and checks what it leaves in the INI
 * file, in its message boxes, on the disk and at the receiving end. Each case opens the window
 * over a fake report that writes two files, then sends either to a local SMTP server or to a mail
 * program replaced by a small command. The INI file belongs to the case and outlives a window, so
 * closing one window and opening another shows what was saved. Message boxes are caught in a list,
 * which must be cleared before counting the boxes of a second attempt.
 */
#include "platform/mail/ServidoresTeste.h"

#include "core/base/Ini.h"
#include "core/base/PastasTemporarias.h"
#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"
#include "output/mail/frmEnviaEMail.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

using zov::output::frmEnviaEMail;

namespace {

// Makes the one application on first use; later calls find qApp set and do nothing. The font and
// the resources, with the key read from the source tree's ZOV.INI, are set in the same branch, so
// they too are loaded once per program. The argument variables are static because QApplication
// keeps referring to them.
void AplicacaoComRecursos()
{
    static int argc = 1;
    static char nome[] = "test_output_mail";
    static char* argv[] = {nome, nullptr};
    if (!qApp) {
        new QApplication(argc, argv);
        zov::platform::DefineFonteDaAplicacao();
        auto& r = zov::core::RecursosDoPrograma();
        r.AbreRecursos(QStringLiteral(ZOV_PROGRAM_DIR));
        r.DefineChave(zov::core::LeIni(QStringLiteral("Chaves"), QStringLiteral("Recursos"),
                                       QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI")));
    }
}

// The report side: exports a page and a picture into the folder the e-mail window gives, as a
// report window does (also when the export then fails, as a run that stops half-way does).
class RelatorioFalso : public zov::output::RelatorioEMail {
public:
    // A case sets erro or cancelou before the sending to choose how the export ends. mostrado and
    // exportacoes add up over the whole case, across all the windows it opens.
    QString erro;
    bool cancelou = false;
    int mostrado = 0;
    int exportacoes = 0;
    QStringList arquivos; // the files of the last export
    QByteArray html = QStringLiteral("<html><body><p>Relatório de veículos</p></body></html>").toUtf8();
    // 40,003 bytes, ending in a zero byte, a byte above 127 and a control byte. The explicit
    // length 3 is needed because a C string would stop at the zero. Text conversion or truncation
    // on the way would change the SHA-256 that the direct sending case compares.
    QByteArray figura = QByteArray(40000, 'x') + QByteArray("\x00\xff\x10", 3);

    // Writes both files before returning erro, so a failing or cancelled export still leaves
    // something for the window to remove. The lists are emptied first and thus describe the last
    // export only.
    QString EnviaEMailRel(const QString& pasta) override
    {
        ++exportacoes;
        m_arquivos.clear();
        arquivos.clear();
        for (const auto& [nome, dados] : {std::pair{"Relação de veículos.html", html}, {"Rel00328.gif", figura}}) {
            QFile f(QDir(pasta).filePath(QString::fromUtf8(nome)));
            f.open(QIODevice::WriteOnly);
            f.write(dados);
            arquivos << f.fileName();
            // Every path is followed by a bar, the last one included: two files give "a|b|".
            m_arquivos += f.fileName() + QLatin1Char('|');
        }
        return erro;
    }
    // Looks at the disk for the paths of the last export. With no export yet the list is empty and
    // the answer is false, so a case that relies on it should also know that an export took place.
    bool algumArquivoFicou() const
    {
        return std::any_of(arquivos.begin(), arquivos.end(), [](const QString& a) { return QFileInfo::exists(a); });
    }
    bool vgCancelou() const override { return cancelou; }
    bool SemDados() const override { return false; }
    QString vgArqExportados() const override { return m_arquivos; }
    void Show() override { ++mostrado; }

private:
    QString m_arquivos;
};

// One message box the window wanted to show: its icon tells success, warning or error, and its
// text is the message.
struct Caixa {
    QMessageBox::Icon icone;
    QString texto;
};

// Holds what the window works with: the INI file in a temporary folder, the report and the caught
// boxes. Google Test builds a new fixture for each case, so nothing saved by one case reaches the
// next, while windows opened within a case share all of it.
class JanelaEMailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AplicacaoComRecursos();
        ini = dir.filePath(QStringLiteral("unidade.ini"));
    }
    // Opens a window on the case's INI file. The message and question hooks are replaced before it
    // is shown, so that no modal box waits for a user: messages go to caixas and each question is
    // answered yes. Callers hold the result in a QPointer, which turns null if the window is
    // deleted on closing.
    frmEnviaEMail* Abre()
    {
        auto* j = new frmEnviaEMail(ini, QStringLiteral("PYQ"));
        j->frmRel = &relatorio;
        j->mensagem = [this](QMessageBox::Icon i, const QString& t) { caixas.push_back({i, t}); };
        j->pergunta = [](const QString&) { return true; };
        j->show();
        return j;
    }
    void Grava(const QString& chave, const QString& valor) { zov::core::GravaIni(QStringLiteral("E-Mail"), chave, valor, ini); }
    QString Le(const QString& chave) { return zov::core::LeIni(QStringLiteral("E-Mail"), chave, ini); }
    static void Digita(QWidget* w, const QString& texto)
    {
        // Typed key by key, accented letters included (QTest's key tables are ASCII only).
        w->setFocus();
        // Each character travels as the event's text with key code 0, so the field inserts it
        // whatever the keyboard layout. The events go straight to the widget, and text already in
        // the field is not cleared here.
        for (const QChar c : texto) {
            QKeyEvent aperta(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &aperta);
            QApplication::sendEvent(w, &solta);
        }
    }
    // Goes through the include button, the two fields and the save button, as a user would. tipo
    // is the position in the kind list: 0 is "Para", 1 reaches a mail program as --cc and 2 is
    // "Cco".
    void IncluiDestinatario(frmEnviaEMail& j, const QString& nome, const QString& email, int tipo)
    {
        QTest::mouseClick(j.botInclui, Qt::LeftButton);
        Digita(j.txtTo[0], nome);
        Digita(j.txtTo[1], email);
        j.cboTipoDest->setCurrentIndex(tipo);
        QTest::mouseClick(j.botSalva, Qt::LeftButton);
    }

    QTemporaryDir dir;
    QString ini;
    RelatorioFalso relatorio;
    std::vector<Caixa> caixas;
};

const QChar kSep(216);

// Opens on saved settings, then changes them and reads the file again after closing. Format 1 is
// the direct sending, which enables the server and sender fields; format 0 disables the server
// field.
TEST_F(JanelaEMailTest, AbreComOEnvioDiretoEOPrimeiroDestinatario)
{
    Grava(QStringLiteral("Formato"), QStringLiteral("1"));
    Grava(QStringLiteral("Servidor SMTP"), QStringLiteral("smtp.prefeitura.gov.br"));
    Grava(QStringLiteral("Número destinatários"), QStringLiteral("3"));
    Grava(QStringLiteral("Destinatário 1"), QStringLiteral("Ana") + kSep + QStringLiteral("ana@prefeitura.gov.br") + kSep + QStringLiteral("1"));
    Grava(QStringLiteral("Destinatário 2"), QStringLiteral("Bia") + kSep + QStringLiteral("bia@prefeitura.gov.br") + kSep + QStringLiteral("0"));
    Grava(QStringLiteral("Destinatário 3"), QStringLiteral("Caio") + kSep + QStringLiteral("caio@prefeitura.gov.br") + kSep + QStringLiteral("-1"));
    QPointer<frmEnviaEMail> j = Abre();
    EXPECT_TRUE(j->optFormato[1]->isChecked());
    EXPECT_TRUE(j->txtSmtp->isEnabled());
    EXPECT_TRUE(j->txtFrom[1]->isEnabled());
    EXPECT_EQ(j->txtTo[0]->text(), QStringLiteral("Ana"));
    EXPECT_EQ(j->txtTo[1]->text(), QStringLiteral("ana@prefeitura.gov.br"));
    EXPECT_EQ(j->cboTipoDest->currentIndex(), 1);
    // The third recipient was saved with kind -1, meaning none chosen, so its kind column stays
    // blank.
    EXPECT_EQ(j->lstDest->topLevelItem(2)->text(2), QString());
    EXPECT_EQ(j->vgSituacao, 1);
    // A radio button reacts only over its indicator and label. The click lands 6 pixels from the
    // left edge, because the middle of a wide button may be beyond the label.
    QTest::mouseClick(j->optFormato[0], Qt::LeftButton, {}, QPoint(6, j->optFormato[0]->height() / 2));
    EXPECT_FALSE(j->txtSmtp->isEnabled());
    // Closing with two recipients after opening with three drops the third key.
    j->lstDest->setCurrentItem(j->lstDest->topLevelItem(2));
    QTest::mouseClick(j->botExclui, Qt::LeftButton);
    j->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(Le(QStringLiteral("Número destinatários")), QStringLiteral("2"));
    EXPECT_EQ(Le(QStringLiteral("Destinatário 3")), QString());
    EXPECT_EQ(Le(QStringLiteral("Destinatário 2")), QStringLiteral("Bia") + kSep + QStringLiteral("bia@prefeitura.gov.br") + kSep + QStringLiteral("0"));
    EXPECT_EQ(Le(QStringLiteral("Formato")), QStringLiteral("0"));
    EXPECT_EQ(relatorio.mostrado, 1);
}

// Follows one direct sending from the refused first attempt to the received message, then closes
// the window and opens another to see what was remembered. The first click comes with every field
// still empty, so the window must stop at the missing server and put the focus there.
TEST_F(JanelaEMailTest, EnvioDiretoLevaORelatorioAoServidor)
{
    CertificadoTeste c; // unused by this server: only the plain way is exercised here
    ServidorSmtp servidor;
    QPointer<frmEnviaEMail> j = Abre();
    QTest::mouseClick(j->optFormato[1], Qt::LeftButton, {}, QPoint(6, j->optFormato[1]->height() / 2));
    QTest::mouseClick(j->botEnviaEMail, Qt::LeftButton);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].icone, QMessageBox::Warning); // no SMTP server yet
    EXPECT_EQ(j->focusWidget(), j->txtSmtp);

    // The server picks its port at run time, so the address is typed as host:port.
    Digita(j->txtSmtp, QStringLiteral("127.0.0.1:%1").arg(servidor.Porta()));
    Digita(j->txtFrom[0], QStringLiteral("Gestão da Frota"));
    Digita(j->txtFrom[1], QStringLiteral("frota@prefeitura.gov.br"));
    Digita(j->txtSenha, QStringLiteral("segredo-ç"));
    IncluiDestinatario(*j, QStringLiteral("João"), QStringLiteral("joao@prefeitura.gov.br"), 0);
    IncluiDestinatario(*j, QStringLiteral("Ana"), QStringLiteral("ana@camara.info"), 2);
    Digita(j->txtAssunto, QStringLiteral("Relatório de veículos"));
    Digita(j->txtMensagem, QStringLiteral("Segue o relatório."));
    // Drops the warning of the first attempt; the count of 1 below then speaks of the second one
    // alone.
    caixas.clear();
    QTest::mouseClick(j->botEnviaEMail, Qt::LeftButton);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].icone, QMessageBox::Information) << caixas[0].texto.toStdString();
    EXPECT_TRUE(j->fraProgresso->isVisible());
    EXPECT_FALSE(j->fraDest->isVisible());
    EXPECT_TRUE(j->botConcluido->isEnabled());
    EXPECT_FALSE(j->botAborta->isEnabled());
    EXPECT_GT(j->lstProgresso->count(), 3);
    EXPECT_EQ(j->labEnviaProg->text(), QStringLiteral("100 %"));

    ASSERT_EQ(servidor.Quantas(), 1);
    // The envelope must name both recipients, the "Cco" one included, since the server delivers by
    // the envelope and not by the headers.
    EXPECT_EQ(servidor.Envelope(1)["para"].toArray(),
              (QJsonArray{QStringLiteral("joao@prefeitura.gov.br"), QStringLiteral("ana@camara.info")}));
    const QJsonObject msg = servidor.Mensagem(1);
    EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Relatório de veículos"));
    EXPECT_EQ(msg["tipo_corpo"].toString(), QStringLiteral("text/plain")); // typed as plain text
    EXPECT_TRUE(msg["corpo"].toString().contains(QStringLiteral("Segue o relatório.")));
    EXPECT_FALSE(msg["message_id"].toString().isEmpty());
    const QJsonArray anexos = msg["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[0]["nome"].toString(), QStringLiteral("Relação de veículos.html"));
    EXPECT_EQ(anexos[0]["tipo"].toString(), QStringLiteral("text/html"));
    EXPECT_EQ(anexos[1]["tipo"].toString(), QStringLiteral("image/gif"));
    EXPECT_FALSE(relatorio.algumArquivoFicou()); // the export is removed once sent
    // The digests are compared with those of the bytes the report wrote, which proves that both
    // attachments arrived unchanged.
    EXPECT_EQ(anexos[0]["sha256"].toString(),
              QString::fromLatin1(QCryptographicHash::hash(relatorio.html, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(anexos[1]["sha256"].toString(),
              QString::fromLatin1(QCryptographicHash::hash(relatorio.figura, QCryptographicHash::Sha256).toHex()));

    QTest::mouseClick(j->botConcluido, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Closing may delete the window or only hide it; both count as closed, and the null test must
    // come first.
    EXPECT_TRUE(j.isNull() || !j->isVisible());
    EXPECT_EQ(relatorio.mostrado, 1);
    QFile f(ini);
    f.open(QIODevice::ReadOnly);
    const QString conteudo = QString::fromUtf8(f.readAll());
    // Only the ASCII part of the password is searched for, so the outcome does not depend on how
    // the file encodes the "ç". The next check makes sure that a value was saved at all.
    EXPECT_FALSE(conteudo.contains(QStringLiteral("segredo"))) << conteudo.toStdString();
    EXPECT_FALSE(Le(QStringLiteral("Senha SMTP")).isEmpty());
    // The next opening gives the password back.
    QPointer<frmEnviaEMail> outra = Abre();
    EXPECT_EQ(outra->txtSenha->text(), QStringLiteral("segredo-ç"));
    EXPECT_EQ(outra->lstDest->topLevelItemCount(), 2);
    outra->close();
}

// Format 0 hands the message to a mail program. A shell script takes that program's place and
// writes each argument it gets on a line of its own in args.txt, which the case then reads back.
TEST_F(JanelaEMailTest, EnvioPeloProgramaDeCorreioDaEstacao)
{
    QTemporaryDir bin;
    const QString registro = bin.filePath(QStringLiteral("args.txt"));
    const QString comando = bin.filePath(QStringLiteral("correio-falso"));
    QFile f(comando);
    f.open(QIODevice::WriteOnly);
    // arg() replaces only %1, the path of the record file; the %s is left for the shell's printf.
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1\"\n").arg(registro).toUtf8());
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Closing flushes the script, and Linux refuses to run a file that is still open for writing.
    f.close();

    QPointer<frmEnviaEMail> j = Abre();
    j->programaCorreio = comando;
    EXPECT_TRUE(j->optFormato[0]->isChecked());
    IncluiDestinatario(*j, QStringLiteral("Ana"), QStringLiteral("ana@prefeitura.gov.br"), 1);
    QTest::mouseClick(j->botEnviaEMail, Qt::LeftButton);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].icone, QMessageBox::Information) << caixas[0].texto.toStdString();
    EXPECT_FALSE(j->lstProgresso->isEnabled());
    QFile r(registro);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    const QStringList args = QString::fromUtf8(r.readAll()).split(QLatin1Char('\n'));
    ASSERT_EQ(relatorio.arquivos.size(), 2);
    EXPECT_TRUE(args.contains(relatorio.arquivos[0]));
    // The address of a kind 1 recipient must be the argument right after --cc.
    EXPECT_EQ(args[args.indexOf(QStringLiteral("--cc")) + 1], QStringLiteral("ana@prefeitura.gov.br"));
    j->close();
    // The desktop's mail program reads the files when its user sends: they stay for it.
    EXPECT_TRUE(QFileInfo::exists(relatorio.arquivos[0]));
    // The window leaves these files on purpose, so the case removes their folder itself.
    QDir(QFileInfo(relatorio.arquivos[0]).path()).removeRecursively();
}

// The files handed to the desktop's mail program stay in a folder of the message's own in the
// temporary folder, which the sweep at the program's start removes once it is a day old; a message
// the mail program refused leaves nothing.
TEST_F(JanelaEMailTest, AnexosDoProgramaDeCorreioVarridosDepoisDeUmDia)
{
    QTemporaryDir temporaria;
    const QByteArray anterior = qgetenv("TMPDIR");
    // Qt takes the temporary folder from TMPDIR, so the attachments land in a folder of this case.
    // The sweeps below then count only what was made here, not what other programs left in the
    // shared one.
    qputenv("TMPDIR", temporaria.path().toUtf8());
    for (const bool aceito : {true, false}) {
        caixas.clear();
        QPointer<frmEnviaEMail> j = Abre();
        // Both commands ignore their arguments; /bin/true exits with 0, which the window takes as
        // accepted, and /bin/false with 1, taken as refused.
        j->programaCorreio = aceito ? QStringLiteral("/bin/true") : QStringLiteral("/bin/false");
        IncluiDestinatario(*j, QStringLiteral("Ana"), QStringLiteral("ana@prefeitura.gov.br"), 0);
        QTest::mouseClick(j->botEnviaEMail, Qt::LeftButton);
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0].icone, aceito ? QMessageBox::Information : QMessageBox::Critical) << caixas[0].texto.toStdString();
        j->close();
        ASSERT_FALSE(relatorio.arquivos.isEmpty());
        const QFileInfo anexo(relatorio.arquivos[0]);
        EXPECT_EQ(anexo.exists(), aceito) << aceito;
        if (!aceito) continue;
        // The file lies exactly one folder below the temporary one, for example temporaria/x/file:
        // the first path() gives temporaria/x and the second temporaria.
        EXPECT_EQ(QFileInfo(anexo.path()).path(), QDir::cleanPath(temporaria.path()));
        EXPECT_EQ(zov::core::VarrePastasTemporarias(QDateTime::currentDateTime(), temporaria.path()), 0);
        EXPECT_TRUE(anexo.exists());
        // Passing a time two days ahead ages the folder without waiting. The same sweep at the
        // present time removed 0 folders, this one removes 1.
        EXPECT_EQ(zov::core::VarrePastasTemporarias(QDateTime::currentDateTime().addDays(2), temporaria.path()), 1);
        EXPECT_FALSE(QFileInfo::exists(anexo.filePath()));
    }
    // qgetenv gives an empty value for an unset variable, so empty is put back as unset.
    if (anterior.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", anterior);
}

// Both rounds write the files and then fail, one with an error text and one by cancelling with no
// text. The window is expected to close by itself, which is why the case never calls close(); the
// error box must quote the report's text, the cancel box must not.
TEST_F(JanelaEMailTest, ExportacaoComErroOuCanceladaFechaAJanela)
{
    for (const bool cancelado : {false, true}) {
        caixas.clear();
        relatorio.erro = cancelado ? QString() : QStringLiteral("Disco cheio");
        relatorio.cancelou = cancelado;
        QPointer<frmEnviaEMail> j = Abre();
        IncluiDestinatario(*j, QStringLiteral("Ana"), QStringLiteral("ana@prefeitura.gov.br"), 0);
        QTest::mouseClick(j->botEnviaEMail, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0].icone, cancelado ? QMessageBox::Warning : QMessageBox::Critical);
        EXPECT_EQ(caixas[0].texto.contains(QStringLiteral("Disco cheio")), !cancelado);
        EXPECT_TRUE(j.isNull() || !j->isVisible());
        EXPECT_FALSE(relatorio.algumArquivoFicou()); // what the export wrote is removed
    }
}

// "Incluir um destinatário" by keys: the new recipient is "Para" unless the user picks another kind.
TEST_F(JanelaEMailTest, DestinatarioIncluidoPorTeclasEPara)
{
    QPointer<frmEnviaEMail> j = Abre();
    j->botInclui->setFocus();
    QTest::keyClick(j->botInclui, Qt::Key_Space);
    // State 2 is the including of a recipient; a window opened on a filled list starts in state 1,
    // as the first case checks.
    EXPECT_EQ(j->vgSituacao, 2);
    EXPECT_EQ(j->cboTipoDest->currentText(), QStringLiteral("Para"));
    ASSERT_EQ(j->focusWidget(), j->txtTo[0]);
    Digita(j->txtTo[0], QStringLiteral("João"));
    QTest::keyClick(j->txtTo[0], Qt::Key_Tab);
    ASSERT_EQ(j->focusWidget(), j->txtTo[1]);
    // The address is plain ASCII, so QTest can type it; the name with "ã" above needs Digita.
    QTest::keyClicks(j->txtTo[1], QStringLiteral("joao@prefeitura.gov.br"));
    j->botSalva->setFocus();
    QTest::keyClick(j->botSalva, Qt::Key_Space);
    ASSERT_EQ(j->lstDest->topLevelItemCount(), 1);
    const QTreeWidgetItem* item = j->lstDest->topLevelItem(0);
    EXPECT_EQ(item->text(0), QStringLiteral("João"));
    EXPECT_EQ(item->text(1), QStringLiteral("joao@prefeitura.gov.br"));
    EXPECT_EQ(item->text(2), QStringLiteral("Para"));
    // The item keeps the kind as a number beside its label, and that number is what the INI value
    // ends with after closing.
    EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), 0);
    // A second one changed to "Cco" by keys keeps that kind.
    j->botInclui->setFocus();
    QTest::keyClick(j->botInclui, Qt::Key_Space);
    Digita(j->txtTo[0], QStringLiteral("Ana"));
    Digita(j->txtTo[1], QStringLiteral("ana@prefeitura.gov.br"));
    j->cboTipoDest->setFocus();
    // Two steps down from "Para" at position 0 reach position 2, "Cco".
    QTest::keyClick(j->cboTipoDest, Qt::Key_Down);
    QTest::keyClick(j->cboTipoDest, Qt::Key_Down);
    j->botSalva->setFocus();
    QTest::keyClick(j->botSalva, Qt::Key_Space);
    ASSERT_EQ(j->lstDest->topLevelItemCount(), 2);
    EXPECT_EQ(j->lstDest->topLevelItem(1)->text(2), QStringLiteral("Cco"));
    j->close();
    EXPECT_EQ(Le(QStringLiteral("Destinatário 1")), QStringLiteral("João") + kSep + QStringLiteral("joao@prefeitura.gov.br") + kSep + QStringLiteral("0"));

    // Typed straight into the fields of an empty list after a cancel: "Para" as well.
    Grava(QStringLiteral("Número destinatários"), QStringLiteral("0"));
    // The first window left two recipients in the same INI file; the count of 0 is what makes this
    // one open with an empty list.
    QPointer<frmEnviaEMail> k = Abre();
    k->botInclui->setFocus();
    QTest::keyClick(k->botInclui, Qt::Key_Space);
    k->botCancela->setFocus();
    QTest::keyClick(k->botCancela, Qt::Key_Space);
    Digita(k->txtTo[0], QStringLiteral("Caio"));
    Digita(k->txtTo[1], QStringLiteral("caio@prefeitura.gov.br"));
    k->botSalva->setFocus();
    QTest::keyClick(k->botSalva, Qt::Key_Space);
    ASSERT_EQ(k->lstDest->topLevelItemCount(), 1);
    EXPECT_EQ(k->lstDest->topLevelItem(0)->text(2), QStringLiteral("Para"));
    k->close();
}

// Before anything is exported or sent: a recipient without a kind, or an address that is not
// valid, is refused with a message that names it, and shown in the fields.
TEST_F(JanelaEMailTest, DestinatarioSemTipoOuEnderecoInvalidoRecusadoAntesDoEnvio)
{
    ServidorSmtp servidor;
    // One bad recipient: the address and the kind as saved in the INI, and the words the refusal
    // must contain.
    struct Caso {
        const char* email;
        const char* tipo;
        const char* trecho;
    };
    const Caso casos[] = {
        {"bia@prefeitura.gov.br", "-1", "não tem tipo"},
        {"bia@@prefeitura.gov.br", "1", "não é um endereço válido"},
        {"bia@prefeitura", "0", "não é um endereço válido"},
    };
    // The bad recipient comes second, after a good one, so checking only the first or the one
    // shown on opening would not pass. Values are written straight to the INI because the fields
    // might not accept them.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.email);
        caixas.clear();
        Grava(QStringLiteral("Formato"), QStringLiteral("1"));
        Grava(QStringLiteral("Servidor SMTP"), QStringLiteral("127.0.0.1:%1").arg(servidor.Porta()));
        Grava(QStringLiteral("E-Mail remetente"), QStringLiteral("frota@prefeitura.gov.br"));
        Grava(QStringLiteral("Número destinatários"), QStringLiteral("2"));
        Grava(QStringLiteral("Destinatário 1"), QStringLiteral("Ana") + kSep + QStringLiteral("ana@prefeitura.gov.br") + kSep + QStringLiteral("0"));
        Grava(QStringLiteral("Destinatário 2"), QStringLiteral("Bia") + kSep + QString::fromUtf8(c.email) + kSep + QLatin1String(c.tipo));
        QPointer<frmEnviaEMail> j = Abre();
        QTest::mouseClick(j->botEnviaEMail, Qt::LeftButton);
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0].icone, QMessageBox::Warning);
        EXPECT_TRUE(caixas[0].texto.contains(QString::fromUtf8(c.trecho))) << caixas[0].texto.toStdString();
        EXPECT_TRUE(caixas[0].texto.contains(QStringLiteral("Bia")));
        // The window opens showing the first recipient, so finding "Bia" here means it moved to
        // the one at fault.
        EXPECT_EQ(j->txtTo[0]->text(), QStringLiteral("Bia"));
        EXPECT_FALSE(j->fraProgresso->isVisible());
        j->close();
    }
    // Both counters cover the three rounds together: no attempt got as far as exporting or
    // connecting with a message.
    EXPECT_EQ(relatorio.exportacoes, 0);
    EXPECT_EQ(servidor.Quantas(), 0);
}

// A sending the server refuses removes the export too, and says why in Portuguese.
TEST_F(JanelaEMailTest, EnvioRecusadoTambemApagaAExportacao)
{
    ServidorSmtp servidor;
    Grava(QStringLiteral("Formato"), QStringLiteral("1"));
    Grava(QStringLiteral("Servidor SMTP"), QStringLiteral("127.0.0.1:%1").arg(servidor.Porta()));
    Grava(QStringLiteral("E-Mail remetente"), QStringLiteral("frota@prefeitura.gov.br"));
    Grava(QStringLiteral("Número destinatários"), QStringLiteral("1"));
    Grava(QStringLiteral("Destinatário 1"), QStringLiteral("X") + kSep + QStringLiteral("recusa@prefeitura.gov.br") + kSep + QStringLiteral("0"));
    // The case relies on the test server answering 550 to the recipient saved above, whose address
    // is well formed and so passes the window's own checks.
    QPointer<frmEnviaEMail> j = Abre();
    QTest::mouseClick(j->botEnviaEMail, Qt::LeftButton);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].icone, QMessageBox::Critical);
    EXPECT_TRUE(caixas[0].texto.contains(QStringLiteral("O servidor SMTP respondeu: 550"))) << caixas[0].texto.toStdString();
    // Without this count the next check would prove nothing, since it also holds when no file was
    // ever written.
    ASSERT_EQ(relatorio.exportacoes, 1);
    EXPECT_FALSE(relatorio.algumArquivoFicou());
    EXPECT_EQ(servidor.Quantas(), 0);
    j->close();
}

// Under Xvfb with ZOV_CAPTURA=folder, saves the window in both layouts for a look.
TEST_F(JanelaEMailTest, Captura)
{
    const QString pasta = qEnvironmentVariable("ZOV_CAPTURA");
    if (pasta.isEmpty())
        GTEST_SKIP();
    QPointer<frmEnviaEMail> j = Abre();
    IncluiDestinatario(*j, QStringLiteral("João da Silva"), QStringLiteral("joao@prefeitura.gov.br"), 0);
    IncluiDestinatario(*j, QStringLiteral("Ana"), QStringLiteral("ana@prefeitura.gov.br"), 1);
    QTest::mouseClick(j->optFormato[1], Qt::LeftButton, {}, QPoint(6, j->optFormato[1]->height() / 2));
    // Runs the event loop for a moment so that layout and painting are done before the picture is
    // taken.
    QTest::qWait(200);
    j->grab().save(pasta + QStringLiteral("/frmEnviaEMail.png"));
    QTest::mouseClick(j->optFormato[0], Qt::LeftButton, {}, QPoint(6, j->optFormato[0]->height() / 2));
    j->programaCorreio = QStringLiteral("/bin/true");
    QTest::mouseClick(j->botEnviaEMail, Qt::LeftButton);
    QTest::qWait(200);
    j->grab().save(pasta + QStringLiteral("/frmEnviaEMail-progresso.png"));
    j->close();
    // The direct way to a local server: the Portuguese status lines and the percentage.
    ServidorSmtp servidor;
    // No recipient is added here: closing the previous window saved two in the INI, and this one
    // reads them. The format was saved as 0, so the direct sending is chosen again.
    QPointer<frmEnviaEMail> d = Abre();
    QTest::mouseClick(d->optFormato[1], Qt::LeftButton, {}, QPoint(6, d->optFormato[1]->height() / 2));
    d->txtSmtp->setText(QStringLiteral("127.0.0.1:%1").arg(servidor.Porta()));
    d->txtFrom[1]->setText(QStringLiteral("frota@prefeitura.gov.br"));
    QTest::mouseClick(d->botEnviaEMail, Qt::LeftButton);
    QTest::qWait(200);
    d->grab().save(pasta + QStringLiteral("/frmEnviaEMail-direto.png"));
    d->close();
}

} // namespace
