#pragma once

#include "apoio/Espera.h"

#include <QProcess>
#include <QString>

namespace zov::teste {

// Another workstation on the same data folder: the program estacao_janelas with one window open (or
// another station program of the tests), driven by commands on its standard input (see its first
// lines).
class SegundaEstacao {
public:
    bool Inicia(const QString& pasta, const QString& classe) {
        return IniciaPrograma(QStringLiteral("estacao_janelas"), {pasta, classe});
    }
    // Another of the test programs that say "pronto" and then answer one line per command.
    bool IniciaPrograma(const QString& programa, const QStringList& argumentos) {
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QStringLiteral(ZOV_TEST_BIN_DIR "/") + programa, argumentos);
        return m_processo.waitForStarted(zov::teste::kGuardaMs) && Le() == QStringLiteral("pronto");
    }
    // Sends a command and returns its answer.
    QString Pede(const QString& comando) {
        m_processo.write(comando.toUtf8() + '\n');
        return Le();
    }
    ~SegundaEstacao() {
        m_processo.closeWriteChannel();
        if (!m_processo.waitForFinished(zov::teste::kGuardaMs)) m_processo.kill();
    }

private:
    QString Le() {
        while (!m_processo.canReadLine()) {
            if (!m_processo.waitForReadyRead(zov::teste::kGuardaMs)) return {};
        }
        return QString::fromUtf8(m_processo.readLine()).trimmed();
    }
    QProcess m_processo;
};

} // namespace zov::teste
