#pragma once

// What may stand at the name a writer is given, for the tables of every writer of the user's
// files: a symbolic link to a regular file in another folder, a pipe (FIFO) without a reader, a
// device, a link to a device. The devices are nodes of the test's own folder with the numbers of
// /dev/full and /dev/null (made with mknod, which needs root: a case skips without it), so a writer
// that replaced its name replaces only that node, never a device of the system.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zov::teste {

enum class NoDestino {
    LigacaoParaArquivo,     // the link stays, the file it points to is the one written
    Fila,                   // a FIFO nobody reads
    Dispositivo,            // a node of /dev/full's numbers at the name itself
    LigacaoParaDispositivo, // a link to a node of /dev/null's numbers
};

inline const char* NomeDoCaso(NoDestino caso) {
    switch (caso) {
    case NoDestino::LigacaoParaArquivo: return "LigacaoParaArquivo";
    case NoDestino::Fila: return "Fila";
    case NoDestino::Dispositivo: return "Dispositivo";
    case NoDestino::LigacaoParaDispositivo: return "LigacaoParaDispositivo";
    }
    return "";
}

inline constexpr NoDestino kNosDestino[] = {NoDestino::LigacaoParaArquivo, NoDestino::Fila, NoDestino::Dispositivo,
                                            NoDestino::LigacaoParaDispositivo};

// Puts `caso` at `caminho` for as long as it lives and tells afterwards whether the name is still
// what was put there.
class NomeNoDestino {
public:
    static inline const QByteArray kAnterior = "o arquivo anterior\r\n";

    NomeNoDestino(NoDestino caso, const QString& caminho) : m_caso(caso), m_caminho(caminho) {
        if (!m_outra.isValid()) return;
        const QByteArray nome = QFile::encodeName(caminho);
        switch (caso) {
        case NoDestino::LigacaoParaArquivo: {
            m_alvo = m_outra.filePath(QStringLiteral("alvo-") + QFileInfo(caminho).fileName());
            QFile f(m_alvo);
            m_pronto = f.open(QIODevice::WriteOnly) && f.write(kAnterior) == kAnterior.size();
            f.close();
            m_pronto = m_pronto && QFile::link(m_alvo, caminho);
            break;
        }
        case NoDestino::Fila:
            m_pronto = ::mkfifo(nome.constData(), 0666) == 0;
            break;
        case NoDestino::Dispositivo:
            m_pronto = ::mknod(nome.constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
            break;
        case NoDestino::LigacaoParaDispositivo:
            m_alvo = m_outra.filePath(QStringLiteral("nulo"));
            m_pronto = ::mknod(QFile::encodeName(m_alvo).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                       QFile::link(m_alvo, caminho);
            break;
        }
    }
    ~NomeNoDestino() {
        // A node of the test's own: nothing of the system is touched by removing it.
        QFile::remove(m_caminho);
    }

    // False when the node could not be made here (mknod without root).
    bool Pronto() const { return m_pronto; }
    // The file a link points to (empty for a node at the name itself).
    const QString& Alvo() const { return m_alvo; }
    // The folder of a link's target: nothing but the target may be left there.
    QString PastaDoAlvo() const { return m_outra.path(); }

    // The name is what was put there: the same link to the same target, a FIFO, a character
    // device of the same numbers (the link's target too).
    bool ComoEstava() const {
        struct stat s {};
        const QByteArray nome = QFile::encodeName(m_caminho);
        switch (m_caso) {
        case NoDestino::LigacaoParaArquivo:
            return QFileInfo(m_caminho).isSymLink() && QFileInfo(m_caminho).symLinkTarget() == m_alvo &&
                   ::stat(nome.constData(), &s) == 0 && S_ISREG(s.st_mode);
        case NoDestino::Fila:
            return ::lstat(nome.constData(), &s) == 0 && S_ISFIFO(s.st_mode);
        case NoDestino::Dispositivo:
            return ::lstat(nome.constData(), &s) == 0 && S_ISCHR(s.st_mode) && s.st_rdev == makedev(1, 7);
        case NoDestino::LigacaoParaDispositivo:
            return QFileInfo(m_caminho).isSymLink() && QFileInfo(m_caminho).symLinkTarget() == m_alvo &&
                   ::stat(nome.constData(), &s) == 0 && S_ISCHR(s.st_mode) && s.st_rdev == makedev(1, 3);
        }
        return false;
    }

    // The bytes of the link's target file.
    QByteArray ConteudoDoAlvo() const {
        QFile f(m_alvo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    NoDestino m_caso;
    QString m_caminho;
    QTemporaryDir m_outra; // the link's target lies in another folder
    QString m_alvo;
    bool m_pronto = false;
};

} // namespace zov::teste
