#pragma once

// A database of this system copied into a file that keeps its texts in UTF-16, as another SQLite
// tool can make one: the stock sqlite3 shell dumps the file and reads the dump into a new file
// whose encoding was set first (SQLite copies no file across encodings otherwise). The program
// folder's zov_sqlite extension gives the shell the collation the indexes need, so a test that
// uses this depends on the zov_sqlite target.

#include "apoio/Espera.h"

#include <QFile>
#include <QProcess>
#include <QString>

namespace zov::teste {

// Empty when done, else what went wrong.
inline QString CopiaEmUtf16(const QString& origem, const QString& destino,
                            const QString& codificacao = QStringLiteral("UTF-16le")) {
    const QStringList extensao{QStringLiteral("-batch"), QStringLiteral("-cmd"),
                               QStringLiteral(".load " ZOV_PROGRAM_DIR "/zov_sqlite")};
    QProcess despejo;
    despejo.start(QStringLiteral("sqlite3"), extensao + QStringList{origem, QStringLiteral(".dump")});
    if (!despejo.waitForFinished(kGuardaMs) || despejo.exitCode() != 0)
        return QStringLiteral("sqlite3 .dump: ") + QString::fromUtf8(despejo.readAllStandardError());
    QFile::remove(destino);
    QProcess carga;
    carga.start(QStringLiteral("sqlite3"), extensao + QStringList{destino});
    if (!carga.waitForStarted(kGuardaMs)) return QStringLiteral("sqlite3 não começou");
    carga.write("PRAGMA encoding = '" + codificacao.toLatin1() + "';\n");
    carga.write(despejo.readAllStandardOutput());
    carga.closeWriteChannel();
    if (!carga.waitForFinished(kGuardaMs) || carga.exitCode() != 0)
        return QStringLiteral("sqlite3 (carga): ") + QString::fromUtf8(carga.readAllStandardError());
    return {};
}

} // namespace zov::teste
