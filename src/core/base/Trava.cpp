#include "core/base/Trava.h"

#include "platform/arquivo/ArquivoAoLado.h"

#include <QDeadlineTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

namespace zov::core {

namespace {

// A write takes milliseconds; a lock older than this was left by a station that died.
constexpr int kTravaVelhaMs = 10000;
constexpr int kEsperaTravaMs = 15000;

// QLockFile tells that it could not make its file but not why: a file made in its place, written
// and put on the disk as the lock's is, meets the same refusal with its cause.
QString MotivoDoSistema(const QLockFile& trava) {
    platform::ArquivoAoLado sonda(trava.fileName());
    if (sonda.Abre())
        sonda.Incompleto();
    const QString motivo = sonda.Errno() != 0 ? sonda.Motivo() : QString();
    sonda.Descarta();
    if (!motivo.isEmpty()) return motivo;
    return QStringLiteral("o arquivo de trava \"%1\" não pôde ser criado").arg(trava.fileName());
}

} // namespace

QString TomaTrava(QLockFile& trava) {
    trava.setStaleLockTime(kTravaVelhaMs);
    const QDeadlineTimer prazo(kEsperaTravaMs);
    // Polls in short random steps: QLockFile's own wait sleeps 100 ms and more between tries, which
    // starves a station when another writes many keys in a row.
    while (!trava.tryLock(0)) {
        // Only a lock held by another process is worth waiting for; a lock file that cannot be
        // created (missing folder, no right to write, a full disk) will not appear later.
        if (trava.error() != QLockFile::LockFailedError) return MotivoDoSistema(trava);
        if (prazo.hasExpired())
            return QStringLiteral("outra estação está gravando o arquivo e não terminou em %1 segundos")
                .arg(kEsperaTravaMs / 1000);
        QThread::msleep(1 + QRandomGenerator::global()->bounded(10));
    }
    return {};
}

} // namespace zov::core
