// A real CUPS queue: the test starts its own scheduler on a private port and folder, with a queue
// whose device appends every job to a file, sends the raw text pages and a graphic print to it,
// and stops the scheduler at the end.
#include "UnidadeRelatorios.h"

#include "core/bancos/AbreBancos.h"
#include "output/ImprimeTexto.h"
#include "platform/saida/FilaImpressao.h"
#include "reports/lists/frmRel00328.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QDir>
#include <unistd.h>
#include <QTcpSocket>
#include <QThread>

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
        if (!m_cupsd.waitForStarted(10000))
            return false;
        // Ready when it answers on its port.
        QDeadlineTimer prazo(20000);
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
        return lpadmin.waitForFinished(20000) && lpadmin.exitCode() == 0;
    }
    ~CupsPrivado() {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000)) {
                m_cupsd.kill();
                m_cupsd.waitForFinished(5000);
            }
        }
        qunsetenv("CUPS_SERVER");
    }
    QString Saida() const { return Caminho(QStringLiteral("saida/fila.prn")); }
    // Waits until the queue's file holds at least n bytes.
    QByteArray Espera(qint64 n) const {
        QDeadlineTimer prazo(30000);
        while (!prazo.hasExpired()) {
            if (QFileInfo(Saida()).size() >= n)
                break;
            QThread::msleep(50);
        }
        QFile f(Saida());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
    QByteArray b = cups.Espera(2 * 57 * 2);
    QDeadlineTimer prazo(30000);
    while (b.count("SECRETARIA NU\b'MERO 070") == 0 && !prazo.hasExpired()) {
        QThread::msleep(100);
        b = cups.Espera(0);
    }
    EXPECT_EQ(b.count(QByteArray("\x1B@", 2)), 2);
    EXPECT_TRUE(b.contains("SECRETARIA NU\b'MERO 001"));
    EXPECT_TRUE(b.contains("SECRETARIA NU\b'MERO 070"));

    // Graphic printing goes through Qt's printing to the same queue.
    QFile::remove(cups.Saida());
    j.opcFrame3Cp[0]->click();
    j.botOk_Click();
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u';').toStdString();
    const QByteArray pdf = cups.Espera(1000);
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(40).toStdString();
}

} // namespace
