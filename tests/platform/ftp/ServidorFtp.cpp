/*
 * Runs the Python FTP server script as a child process for the tests and makes the certificate for
 * its TLS mode. The constructor starts the script and reads its standard output up to the first
 * line break, which carries the port; the port stays 0 when the start fails. Registro reads the
 * other channel, standard error, and gathers it in m_registro, so a later call still sees earlier
 * log text.
 */
#include "apoio/Espera.h"
#include "platform/ftp/ServidorFtp.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

namespace {

QString Python() {
    // The distribution's interpreter, which has the pyftpdlib package.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                  : QStringLiteral("python3");
}

} // namespace

ServidorFtp::ServidorFtp(const QString& pasta, const QString& usuario, const QString& senha, const Tls* tls,
                         const QStringList& extras) {
    QStringList args{QStringLiteral(ZOV_SOURCE_DIR "/tests/platform/ftp/servidor_ftp.py"), pasta, usuario, senha};
    if (tls) args << QStringLiteral("--tls") << tls->certificado << tls->chave;
    args << extras;
    m_processo.start(Python(), args);
    if (!m_processo.waitForStarted(zov::teste::kGuardaMs)) return;
    QDeadlineTimer limite(zov::teste::kGuardaMs);
    QByteArray saida;
    // One deadline covers all the reads, so output arriving in pieces can't stretch the wait. The
    // line break shows the number is complete: "21" read from "2121" would also parse as a port.
    while (!saida.contains('\n') && !limite.hasExpired()) {
        if (!m_processo.waitForReadyRead(static_cast<int>(limite.remainingTime()))) break;
        saida += m_processo.readAllStandardOutput();
    }
    // Empty or non-numeric output gives 0, which Ativo() reports as not running.
    m_porta = saida.trimmed().toInt();
}

ServidorFtp::~ServidorFtp() {
    Mata();
}

void ServidorFtp::Mata() {
    if (m_processo.state() == QProcess::NotRunning) return;
    m_processo.kill();
    // Lets the process end before m_processo is destroyed.
    m_processo.waitForFinished(zov::teste::kGuardaMs);
}

QString ServidorFtp::Registro(const QString& texto, int ms) {
    QDeadlineTimer limite(ms);
    m_processo.setReadChannel(QProcess::StandardError); // what waitForReadyRead waits on
    // Text already received must be taken first, as waitForReadyRead waits for new data only.
    m_registro += QString::fromUtf8(m_processo.readAllStandardError());
    while (!m_registro.contains(texto) && !limite.hasExpired() &&
           m_processo.waitForReadyRead(static_cast<int>(limite.remainingTime())))
        m_registro += QString::fromUtf8(m_processo.readAllStandardError());
    return m_registro;
}

bool CriaCertificado(const QString& pasta, ServidorFtp::Tls* tls) {
    tls->certificado = QDir(pasta).filePath(QStringLiteral("servidor.pem"));
    tls->chave = QDir(pasta).filePath(QStringLiteral("servidor.key"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), tls->chave,
                   QStringLiteral("-out"), tls->certificado});
    // The exit code means something only after a normal exit, so the end of the process and its
    // status are tested first.
    return openssl.waitForFinished(zov::teste::kGuardaMs) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}
