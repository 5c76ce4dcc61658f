#pragma once

// Another station in the middle of a transaction on a database file: the stock sqlite3 shell
// holding the file's shared lock (no other station can commit meanwhile) or, as a writer in the
// middle of its commit does, its exclusive lock (no other station can even read), until told to end
// it.

#include "apoio/Espera.h"

#include <QProcess>
#include <QString>

namespace zov::teste {

enum class Trava { Leitura, Exclusiva };

class LeitorDoArquivo {
public:
    explicit LeitorDoArquivo(const QString& arquivo, Trava trava = Trava::Leitura) {
        m_p.start(QStringLiteral("sqlite3"), {arquivo});
        m_p.waitForStarted(kGuardaMs);
        m_p.write(trava == Trava::Exclusiva ? "BEGIN EXCLUSIVE;\nSELECT count(*) FROM sqlite_master;\n"
                                            : "BEGIN;\nSELECT count(*) FROM sqlite_master;\n");
        // The count's line: the transaction holds the lock.
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(kGuardaMs)) break;
        m_preso = m_p.canReadLine();
    }
    ~LeitorDoArquivo() {
        Termina();
        if (!m_p.waitForFinished(kGuardaMs)) m_p.kill();
    }
    LeitorDoArquivo(const LeitorDoArquivo&) = delete;
    LeitorDoArquivo& operator=(const LeitorDoArquivo&) = delete;

    // Whether the shell answered inside its transaction: the lock is held.
    bool Preso() const { return m_preso; }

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
    bool m_preso = false;
};

} // namespace zov::teste

namespace zov::teste {

// Another station saving while a reader holds the file: the stock sqlite3 shell (with the PTBR
// collation, waiting up to the guard for a lock) runs one write outside a transaction. Its commit
// waits for the file's readers and, while it waits, keeps SQLite's pending lock, which lets no new
// reader in: every station's next read of the file waits for it.
class CommitAtrasDoLeitor {
public:
    CommitAtrasDoLeitor(const QString& arquivo, const QString& escrita) : m_arquivo(arquivo) {
        m_p.start(QStringLiteral("sqlite3"),
                  {QStringLiteral("-batch"), QStringLiteral("-bail"), QStringLiteral("-cmd"),
                   QStringLiteral(".load " ZOV_PROGRAM_DIR "/zov_sqlite"), QStringLiteral("-cmd"),
                   QStringLiteral(".timeout %1").arg(kGuardaMs), arquivo});
        m_p.waitForStarted(kGuardaMs);
        m_p.write((escrita + QStringLiteral(";\nSELECT 'gravou';\n.quit\n")).toUtf8());
        m_p.closeWriteChannel();
        m_p.waitForBytesWritten(kGuardaMs);
    }
    ~CommitAtrasDoLeitor() {
        if (!m_p.waitForFinished(kGuardaMs)) m_p.kill();
    }
    CommitAtrasDoLeitor(const CommitAtrasDoLeitor&) = delete;
    CommitAtrasDoLeitor& operator=(const CommitAtrasDoLeitor&) = delete;

    // Waits until the commit waits behind the reader (a new reader of the file is refused at once);
    // false when the shell ended first.
    bool Aguardando() {
        return EsperaQue([this] { return m_p.state() == QProcess::NotRunning || NovaLeituraRecusada(); }) &&
               m_p.state() != QProcess::NotRunning;
    }
    // What the shell said on its error output (why it ended first).
    QString Erros() { return QString::fromUtf8(m_p.readAllStandardError()); }
    // Waits for the shell's end; true when the write was committed.
    bool Gravou() {
        m_p.waitForFinished(kGuardaMs);
        return m_p.exitCode() == 0 && QString::fromUtf8(m_p.readAllStandardOutput()).contains(QStringLiteral("gravou"));
    }

private:
    // A third process's read, told to wait for no lock, is refused.
    bool NovaLeituraRecusada() const {
        QProcess leitura;
        leitura.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-cmd"), QStringLiteral(".timeout 0"),
                                                  m_arquivo, QStringLiteral("SELECT count(*) FROM sqlite_master")});
        leitura.waitForFinished(kGuardaMs);
        return QString::fromUtf8(leitura.readAllStandardError()).contains(QStringLiteral("database is locked"));
    }

    QString m_arquivo;
    QProcess m_p;
};

} // namespace zov::teste
