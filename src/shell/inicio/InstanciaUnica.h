#pragma once

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace zov::shell {

// One running ZOV per user: a lock file "ZOV.lock" in the user's runtime folder (XDG_RUNTIME_DIR,
// else Qt's per-user fallback), held for the life of this object. A lock left by a process that
// died is taken over, so a crash never blocks the next start.
//
// Beside the lock the holder listens on a local socket "ZOV.sock" of the same folder: a second
// start knocks there (Chama) before it ends, and the holder runs aoSerChamada, which brings its
// window to the front.
class InstanciaUnica {
public:
    // pasta: where the lock file and the socket live; empty for the user's runtime folder.
    explicit InstanciaUnica(const QString& pasta = {});
    ~InstanciaUnica();
    InstanciaUnica(const InstanciaUnica&) = delete;
    InstanciaUnica& operator=(const InstanciaUnica&) = delete;

    // True when this process now holds the lock (or already held it) and listens for later starts;
    // false when another running instance of the same user holds it or the folder cannot take the
    // file. Never waits.
    bool Adquire();

    // Asks the instance that holds the lock to show itself. True when it answered within
    // esperaMs milliseconds.
    bool Chama(int esperaMs = 3000) const;

    // Run in the holder each time a later start knocks (set it before or after Adquire).
    std::function<void()> aoSerChamada;

    QString Arquivo() const { return m_arquivo; }
    QString Soquete() const;

private:
    void Escuta();

    QString m_arquivo;
    std::unique_ptr<QLockFile> m_trava;
    std::unique_ptr<QLocalServer> m_servidor;
};

} // namespace zov::shell
