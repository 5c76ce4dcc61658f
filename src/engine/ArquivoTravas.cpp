/*
 * Coordinates stations through byte locks on a file beside the database; the file's contents are
 * not used. The constructor opens it, abreCompartilhado or abreExclusivo then claims byte 0, and
 * record locks use the bytes above. Locks are taken and released by trava on the one descriptor
 * fd_, while contagem_ tracks how often this object took each record byte. Without a descriptor,
 * as a read-only opening may have, locking succeeds without effect.
 */
#include "engine/ArquivoTravas.h"

#include "engine/Costuras.h"
#include "engine/DbError.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::engine {

namespace {
constexpr std::int64_t kByteAbertura = 0;
// Record bytes lie above byte 0, in a range far below any file size limit.
constexpr std::uint64_t kFaixaRegistros = 0x3FFFFFFFFFFFull;
} // namespace

void ArquivoTravas::abre() {
    const QByteArray nome = caminho_.toLocal8Bit();
    // A nonzero answer from the hook is taken as the errno of a failed opening for writing; the
    // read-only try still runs.
    erroGravacao_ = costuras::AberturaDoArquivoDeTravas ? costuras::AberturaDoArquivoDeTravas(caminho_) : 0;
    fd_ = erroGravacao_ ? -1 : ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0 && erroGravacao_ == 0) erroGravacao_ = errno;
    gravavel_ = fd_ >= 0;
    if (fd_ < 0) fd_ = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
}

QString ArquivoTravas::nomeDoArquivo(const QString& arquivoBanco) {
    const QFileInfo info(arquivoBanco);
    const QString base = info.suffix().isEmpty()
                             ? arquivoBanco
                             : arquivoBanco.left(arquivoBanco.size() - info.suffix().size() - 1);
    return base + QStringLiteral(".LDB");
}

ArquivoTravas::ArquivoTravas(const QString& arquivoBanco, bool somenteLeitura)
    : caminho_(nomeDoArquivo(arquivoBanco)) {
    abre();
    if (fd_ < 0 && !somenteLeitura)
        throw DbError(Erro::ErroDeDisco, QStringLiteral("Não foi possível abrir nem criar o arquivo de travas '%1': %2.")
                                             .arg(caminho_, MotivoDoErrno(erroGravacao_)));
}

ArquivoTravas::~ArquivoTravas() {
    if (fd_ >= 0) ::close(fd_);
}

bool ArquivoTravas::trava(std::int64_t byte, short tipo) {
    if (fd_ < 0) return true;
    // The kernel refuses a write lock on a descriptor opened for reading, so a shared one is
    // taken: it keeps out writers, but not other shared holders.
    if (tipo == F_WRLCK && !gravavel_) tipo = F_RDLCK;
    // Zeroed because the F_OFD commands demand l_pid 0.
    struct flock f {};
    f.l_type = tipo;
    f.l_whence = SEEK_SET;
    f.l_start = byte;
    f.l_len = 1;
    return ::fcntl(fd_, F_OFD_SETLK, &f) == 0;
}

// The file may have been deleted and created again by another station; a lock on the old one
// would guard nothing.
void ArquivoTravas::reabreSeTrocado() {
    struct stat nosso {
    }, atual{};
    if (fd_ < 0 || ::fstat(fd_, &nosso) != 0) return;
    if (::stat(caminho_.toLocal8Bit().constData(), &atual) == 0 && atual.st_ino == nosso.st_ino &&
        atual.st_dev == nosso.st_dev)
        return;
    ::close(fd_);
    abre();
}

void ArquivoTravas::abreCompartilhado() {
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // The lock comes before the check of the path: checked first, the file could still be
        // replaced before being locked.
        if (!trava(kByteAbertura, F_RDLCK))
            throw DbError(
                Erro::BancoEmUso,
                QStringLiteral("O banco de dados está aberto em modo exclusivo por outro usuário."));
        struct stat antes {};
        ::fstat(fd_, &antes);
        reabreSeTrocado();
        struct stat depois {};
        ::fstat(fd_, &depois);
        // The same inode means the lock is on the file found at the path; a different one means it
        // went with the old descriptor, so the next pass takes it again.
        if (antes.st_ino == depois.st_ino) return;
    }
}

void ArquivoTravas::abreExclusivo() {
    // A lock file this station cannot write (a folder or a link to one in its place, a file of
    // another user or a read-only one) cannot hold the exclusive lock: that is its own cause, not
    // another station.
    if (!gravavel_)
        throw DbError(Erro::ErroDeDisco, QStringLiteral("Não foi possível abrir para gravação o arquivo de travas '%1': %2.")
                                             .arg(caminho_, MotivoDoErrno(erroGravacao_)));
    if (!trava(kByteAbertura, F_WRLCK))
        throw DbError(Erro::AbertoExclusivo,
                      QStringLiteral("O banco de dados está em uso por outro usuário."));
}

// Stations must reach the same byte for a record, so the table name is case-folded and the rowid
// enters lowest byte first. Two records may share a byte, and then one holder's lock on either
// keeps others from both.
std::int64_t ArquivoTravas::byteDoRegistro(const QString& tabela, std::int64_t rowid) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a, 64 bits
    auto mistura = [&h](std::uint64_t b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    for (QChar c : tabela.toCaseFolded())
        mistura(c.unicode());
    for (int i = 0; i < 8; ++i)
        mistura((static_cast<std::uint64_t>(rowid) >> (8 * i)) & 0xff);
    // The remainder, 0 to kFaixaRegistros - 1, plus 1 leaves byte 0 to the opening lock.
    return static_cast<std::int64_t>(1 + h % kFaixaRegistros);
}

bool ArquivoTravas::travaRegistro(const QString& tabela, std::int64_t rowid) {
    const std::int64_t byte = byteDoRegistro(tabela, rowid);
    int& n = contagem_[byte];
    if (n == 0 && !trava(byte, F_WRLCK)) {
        contagem_.remove(byte);
        return false;
    }
    ++n;
    return true;
}

void ArquivoTravas::liberaRegistro(const QString& tabela, std::int64_t rowid) {
    const std::int64_t byte = byteDoRegistro(tabela, rowid);
    auto it = contagem_.find(byte);
    if (it == contagem_.end()) return;
    // Locked twice, the count goes 2, 1, 0 and the byte is freed at 0; the kernel keeps no count,
    // so one unlock would drop both.
    if (--*it == 0) {
        contagem_.erase(it);
        trava(byte, F_UNLCK);
    }
}

bool ArquivoTravas::registroLivre(const QString& tabela, std::int64_t rowid) const {
    if (fd_ < 0) return true;
    struct flock f {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    f.l_start = byteDoRegistro(tabela, rowid);
    f.l_len = 1;
    // Locks of this same description are not reported, so a record held only by this object counts
    // as free; a failed query does too.
    if (::fcntl(fd_, F_OFD_GETLK, &f) != 0) return true;
    return f.l_type == F_UNLCK;
}

} // namespace zov::engine
