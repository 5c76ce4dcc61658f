#include "shell/inicio/InstanciaUnica.h"

#include <QDir>
#include <QStandardPaths>

namespace zov::shell {

InstanciaUnica::InstanciaUnica(const QString& pasta) {
    const QString dir =
        pasta.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : pasta;
    m_arquivo = QDir(dir).filePath(QStringLiteral("ZOV.lock"));
}

InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::Adquire() {
    if (m_trava && m_trava->isLocked()) return true;
    QDir().mkpath(QFileInfo(m_arquivo).absolutePath());
    m_trava = std::make_unique<QLockFile>(m_arquivo);
    // Only the holder's death frees the lock: a live instance may run for days.
    m_trava->setStaleLockTime(0);
    return m_trava->tryLock(0);
}

} // namespace zov::shell
