#pragma once

// A small disk of its own (a tmpfs mounted on a temporary folder) for as long as the object lives,
// for the failures of a real file system: a disk that is full or fills while a file is written,
// a disk that only reads. Mounting needs root, which the tests have in CI; a test skips without it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zov::teste {

class DiscoPequeno {
public:
    explicit DiscoPequeno(qint64 bytes)
        : m_opcoes("size=" + QByteArray::number(bytes)), m_nativo(QFile::encodeName(m_pasta.path())) {
        m_montado = m_pasta.isValid() && ::mount("tmpfs", m_nativo.constData(), "tmpfs", 0, m_opcoes.constData()) == 0;
    }
    ~DiscoPequeno() {
        if (m_montado) ::umount2(m_nativo.constData(), MNT_DETACH);
    }
    bool Montado() const { return m_montado; }
    QString Pasta() const { return m_pasta.path(); }
    QString Caminho(const QString& nome) const { return m_pasta.filePath(nome); }
    // Takes every byte still free but `livres`, as another program writing to the same disk would.
    bool Enche(qint64 livres = 0) const {
        const QString outro = Caminho(QStringLiteral("outro-programa"));
        const int fd = ::open(QFile::encodeName(outro).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const QByteArray bloco(4096, 'o');
        qint64 escritos = 0;
        ssize_t n = 0;
        while ((n = ::write(fd, bloco.constData(), size_t(bloco.size()))) > 0) escritos += n;
        const bool cheio = errno == ENOSPC;
        const bool ok = cheio && (livres == 0 || ::ftruncate(fd, std::max<qint64>(0, escritos - livres)) == 0);
        ::close(fd);
        return ok;
    }
    // The disk turns read-only, as a disk the system remounts after an error.
    bool SoLeitura() const {
        return ::mount("tmpfs", m_nativo.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, m_opcoes.constData()) == 0;
    }

private:
    QTemporaryDir m_pasta;
    QByteArray m_opcoes;
    QByteArray m_nativo;
    bool m_montado = false;
};

} // namespace zov::teste
