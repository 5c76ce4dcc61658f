#pragma once

// What may stand at the name a writer is given, for the tables of every writer of the user's
// files: a symbolic link to a regular file in another folder, a pipe (FIFO) without a reader, a pipe
// that another program waits to read, a device, a link to a device. The devices are nodes of the
// test's own folder with the numbers of /dev/full and /dev/null (made with mknod, which needs root:
// a case skips without it), so a writer that replaced its name replaces only that node, never a
// device of the system. A link to nothing and a folder are kinds of their own, for writers that
// tell them (not in kNosDestino).

#include "apoio/Espera.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zov::teste {

enum class NoDestino {
    LigacaoParaArquivo,     // the link stays, the file it points to is the one written
    Fila,                   // a FIFO nobody reads
    Dispositivo,            // a node of /dev/full's numbers at the name itself
    LigacaoParaDispositivo, // a link to a node of /dev/null's numbers
    FilaComLeitor,          // a FIFO another program waits to read (LeitorDaFila)
    LigacaoPendente,        // a link to a name in another folder where nothing is
    Pasta,                  // a folder
};

inline const char* NomeDoCaso(NoDestino caso) {
    switch (caso) {
    case NoDestino::LigacaoParaArquivo: return "LigacaoParaArquivo";
    case NoDestino::Fila: return "Fila";
    case NoDestino::Dispositivo: return "Dispositivo";
    case NoDestino::LigacaoParaDispositivo: return "LigacaoParaDispositivo";
    case NoDestino::FilaComLeitor: return "FilaComLeitor";
    case NoDestino::LigacaoPendente: return "LigacaoPendente";
    case NoDestino::Pasta: return "Pasta";
    }
    return "";
}

inline constexpr NoDestino kNosDestino[] = {NoDestino::LigacaoParaArquivo, NoDestino::Fila, NoDestino::Dispositivo,
                                            NoDestino::LigacaoParaDispositivo, NoDestino::FilaComLeitor};

// A program that reads a pipe, as `cat PIPE > file` does: it holds the pipe open for reading
// before the writer comes (opened without waiting, so that it surely waits there before the test
// goes on), reads until the end of what one writer writes, and prints a line "<bytes> <first 16
// bytes in hex>"; then it opens the pipe again and waits for the next writer. A writer that
// opened the pipe only to look at it and closed it gives it an end with nothing ("0 "), and the
// real write then finds it again instead of waiting for ever.
class LeitorDaFila {
public:
    explicit LeitorDaFila(const QString& fila) : m_fila(fila) {
        m_leitor.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kPrograma), fila});
        m_pronto = m_leitor.waitForStarted(kGuardaMs) && ProximaLinha() == "pronto";
    }
    ~LeitorDaFila() {
        m_leitor.kill();
        m_leitor.waitForFinished(kGuardaMs);
    }
    bool Pronto() const { return m_pronto; }

    // True when the reader is still waiting and has read nothing: the test writes a text of its
    // own into the pipe, and the first end the reader tells must be that text alone. Asked once.
    bool NadaLeu() {
        if (m_nadaLeu) return *m_nadaLeu;
        const QByteArray texto = "fim";
        const int fd = ::open(QFile::encodeName(m_fila).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        const bool escrito = fd >= 0 && ::write(fd, texto.constData(), size_t(texto.size())) == texto.size();
        if (fd >= 0) ::close(fd);
        m_nadaLeu = escrito && m_leitor.state() == QProcess::Running &&
                    ProximaLinha() == QByteArray::number(texto.size()) + ' ' + texto.toHex();
        return *m_nadaLeu;
    }

private:
    static constexpr const char* kPrograma = R"(
import os, select, sys
fila = sys.argv[1]
fd = os.open(fila, os.O_RDONLY | os.O_NONBLOCK)
print("pronto", flush=True)
while True:
    espera = select.poll()
    espera.register(fd, select.POLLIN)
    espera.poll()
    os.set_blocking(fd, True)
    lidos = b""
    while True:
        bloco = os.read(fd, 65536)
        if not bloco:
            break
        lidos += bloco
    print(len(lidos), lidos[:16].hex(), flush=True)
    os.close(fd)
    fd = os.open(fila, os.O_RDONLY)
)";

    QByteArray ProximaLinha() {
        while (!m_leitor.canReadLine())
            if (!m_leitor.waitForReadyRead(kGuardaMs)) return {};
        return m_leitor.readLine().trimmed();
    }

    QString m_fila;
    QProcess m_leitor;
    bool m_pronto = false;
    std::optional<bool> m_nadaLeu;
};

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
        case NoDestino::FilaComLeitor:
            m_pronto = ::mkfifo(nome.constData(), 0666) == 0;
            if (m_pronto) {
                m_leitor = std::make_unique<LeitorDaFila>(caminho);
                m_pronto = m_leitor->Pronto();
            }
            break;
        case NoDestino::LigacaoPendente:
            m_alvo = m_outra.filePath(QStringLiteral("nada-") + QFileInfo(caminho).fileName());
            m_pronto = QFile::link(m_alvo, caminho);
            break;
        case NoDestino::Pasta:
            m_pronto = QDir().mkdir(caminho);
            break;
        }
    }
    ~NomeNoDestino() {
        m_leitor.reset();
        // A node of the test's own: nothing of the system is touched by removing it.
        if (m_caso == NoDestino::Pasta)
            QDir(m_caminho).removeRecursively();
        else
            QFile::remove(m_caminho);
    }

    // False when the node could not be made here (mknod without root).
    bool Pronto() const { return m_pronto; }
    // The file a link points to (empty for a node at the name itself; for LigacaoPendente, where
    // nothing was).
    const QString& Alvo() const { return m_alvo; }
    // The folder of a link's target: nothing but the target may be left there.
    QString PastaDoAlvo() const { return m_outra.path(); }

    // The name is what was put there: the same link to the same target, a FIFO (whose reader still
    // waits, having read nothing: asked once), a character device of the same numbers (the link's
    // target too), a folder.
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
        case NoDestino::FilaComLeitor:
            return ::lstat(nome.constData(), &s) == 0 && S_ISFIFO(s.st_mode) && m_leitor->NadaLeu();
        case NoDestino::LigacaoPendente:
            return QFileInfo(m_caminho).isSymLink() && QFileInfo(m_caminho).symLinkTarget() == m_alvo;
        case NoDestino::Pasta:
            return ::lstat(nome.constData(), &s) == 0 && S_ISDIR(s.st_mode);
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
    std::unique_ptr<LeitorDaFila> m_leitor; // FilaComLeitor
};

} // namespace zov::teste
