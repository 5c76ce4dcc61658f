/*
 * Runs the helper process as a line protocol over its standard streams: a ready line first, then
 * lines in, then end of input and the remaining output.
 */
#include "OutraEstacao.h"
#include "apoio/Espera.h"

namespace zov::core::teste {

bool OutraEstacao::inicia(const QString& pasta, const QStringList& argumentos) {
    // Helper errors go to the test's own stderr, so they never mix with the lines parsed from
    // stdout.
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QStringLiteral(ZOV_TEST_BIN_DIR "/bancos_estacao"), QStringList{pasta} + argumentos);
    if (!m_processo.waitForStarted(zov::teste::kGuardaMs)) return false;
    // One read may bring only part of a line; the time limit restarts with each wait.
    while (!m_processo.canReadLine())
        if (!m_processo.waitForReadyRead(zov::teste::kGuardaMs)) return false;
    return m_processo.readLine().trimmed() == "pronto";
}

void OutraEstacao::envia(const QByteArray& linha) {
    m_processo.write(linha + '\n');
    m_processo.waitForBytesWritten(zov::teste::kGuardaMs);
}

QStringList OutraEstacao::termina() {
    m_processo.closeWriteChannel();
    m_processo.waitForFinished(zov::teste::kGuardaLongaMs); // a burst of numbers: a long case
    QStringList linhas;
    // The final newline leaves an empty piece: "0001\n" splits into "0001" and "", and only the
    // first is kept.
    for (const QByteArray& l : m_processo.readAllStandardOutput().split('\n'))
        if (!l.trimmed().isEmpty()) linhas << QString::fromUtf8(l.trimmed());
    return linhas;
}

OutraEstacao::~OutraEstacao() {
    // Reached with the helper running when a failed ASSERT leaves the test before termina().
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.kill();
        m_processo.waitForFinished(zov::teste::kGuardaMs);
    }
}

} // namespace zov::core::teste
