#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace zov::shell {

// One running ZOV per user: a lock file "ZOV.lock" in the user's runtime folder
// (XDG_RUNTIME_DIR, else Qt's per-user fallback), held for the life of this object. A lock left by
// a process that died is taken over, so a crash never blocks the next start.
class InstanciaUnica {
public:
    // pasta: where the lock file lives; empty for the user's runtime folder.
    explicit InstanciaUnica(const QString& pasta = {});
    ~InstanciaUnica();
    InstanciaUnica(const InstanciaUnica&) = delete;
    InstanciaUnica& operator=(const InstanciaUnica&) = delete;

    // True when this process now holds the lock (or already held it); false when another running
    // instance of the same user holds it or the folder cannot take the file. Never waits.
    bool Adquire();

    QString Arquivo() const { return m_arquivo; }

private:
    QString m_arquivo;
    std::unique_ptr<QLockFile> m_trava;
};

} // namespace zov::shell
