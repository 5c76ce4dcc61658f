#pragma once

// Another station in the middle of a read transaction on a database file: the stock sqlite3 shell
// holding the file's shared lock (no other station can commit meanwhile) until told to end it.

#include "apoio/Espera.h"

#include <QProcess>
#include <QString>

namespace zov::teste {

class LeitorDoArquivo {
public:
    explicit LeitorDoArquivo(const QString& arquivo) {
        m_p.start(QStringLiteral("sqlite3"), {arquivo});
        m_p.waitForStarted(kGuardaMs);
        m_p.write("BEGIN;\nSELECT count(*) FROM sqlite_master;\n");
        // The count's line: the read transaction holds the lock.
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(kGuardaMs)) break;
    }
    ~LeitorDoArquivo() {
        Termina();
        if (!m_p.waitForFinished(kGuardaMs)) m_p.kill();
    }
    LeitorDoArquivo(const LeitorDoArquivo&) = delete;
    LeitorDoArquivo& operator=(const LeitorDoArquivo&) = delete;

    // Ends the read transaction and the shell (from any event of the test, once).
    void Termina() {
        if (m_terminou) return;
        m_terminou = true;
        m_p.write("COMMIT;\n.quit\n");
        m_p.closeWriteChannel();
        m_p.waitForBytesWritten(kGuardaMs);
    }

private:
    QProcess m_p;
    bool m_terminou = false;
};

} // namespace zov::teste
