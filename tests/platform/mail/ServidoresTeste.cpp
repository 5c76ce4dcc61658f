/*
 * Starts the outside helpers the SMTP tests rely on: a Python mail server run as a child process,
 * and an openssl call that makes a certificate. The server leaves accepted messages in a temporary
 * folder as numbered .eml and .json files, and the readers here fetch them by that number. A
 * helper that fails to start is recorded as a test failure without throwing, so a test carries on
 * unless it checks the port itself.
 */
#include "ServidoresTeste.h"
#include "apoio/Espera.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {
QString Script(const char* nome)
{
    return QStringLiteral(ZOV_SOURCE_DIR "/tests/platform/mail/") + QLatin1String(nome);
}
} // namespace

QString Python()
{
    // The system's interpreter, where the Debian packages of the tests live.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

void GaranteAplicacao()
{
    // QCoreApplication holds on to argc and argv for as long as it lives, so they are static and
    // outlast this call.
    static int argc = 1;
    static char nome[] = "test_platform_mail";
    static char* argv[] = {nome, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

ServidorSmtp::ServidorSmtp(const QStringList& extras)
{
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(Python(), QStringList{Script("servidor_smtp.py"), QStringLiteral("--pasta"), m_pasta.path()} + extras);
    // Ready when it has written its port; a server that ends first or stays silent past the guard failed.
    QByteArray saida;
    while (!saida.contains('\n') && m_processo.waitForReadyRead(zov::teste::kGuardaMs))
        saida += m_processo.readAllStandardOutput();
    // "PRONTO 40123" splits into two parts and gives port 40123; other output leaves 0 and records
    // a non-fatal failure.
    const QList<QByteArray> partes = saida.trimmed().split(' ');
    if (partes.size() == 2 && partes[0] == "PRONTO")
        m_porta = partes[1].toInt();
    if (m_porta == 0)
        ADD_FAILURE() << "servidor SMTP de teste não iniciou: " << saida.constData();
}

ServidorSmtp::~ServidorSmtp()
{
    // End of input asks the server to finish, and the kill covers one that does not. Waiting here,
    // before the members are destroyed, keeps m_pasta in place while the process may still write.
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(zov::teste::kGuardaMs)) {
        m_processo.kill();
        m_processo.waitForFinished(zov::teste::kGuardaMs);
    }
}

int ServidorSmtp::Quantas() const
{
    return int(QDir(m_pasta.path()).entryList({QStringLiteral("*.eml")}, QDir::Files).size());
}

QJsonObject ServidorSmtp::Envelope(int n) const
{
    QFile f(m_pasta.filePath(QString::number(n) + QStringLiteral(".json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QJsonObject ServidorSmtp::Mensagem(int n) const
{
    QProcess p;
    p.start(Python(), {Script("le_mensagem.py"), m_pasta.filePath(QString::number(n) + QStringLiteral(".eml"))});
    p.waitForFinished(zov::teste::kGuardaMs);
    const QByteArray erro = p.readAllStandardError();
    if (!erro.isEmpty())
        ADD_FAILURE() << erro.constData();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

CertificadoTeste::CertificadoTeste()
{
    cert = pasta.filePath(QStringLiteral("cert.pem"));
    chave = pasta.filePath(QStringLiteral("chave.pem"));
    QProcess p;
    // The certificate names the IP address itself, since a TLS client checks it against the host
    // it connected to.
    p.start(QStringLiteral("openssl"),
            {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", chave, "-out", cert, "-days", "2",
             "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    p.waitForFinished(zov::teste::kGuardaMs);
    if (p.exitCode() != 0 || !QFileInfo::exists(cert))
        ADD_FAILURE() << "openssl: " << p.readAllStandardError().constData();
}
