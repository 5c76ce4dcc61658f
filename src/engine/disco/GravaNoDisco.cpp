#include "engine/disco/GravaNoDisco.h"

#include "engine/disco/Costuras.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zov::engine {

namespace {

int FalhaDoTeste(const QString& caminho) {
    return costuras::FalhaAoGravarNoDisco ? costuras::FalhaAoGravarNoDisco(caminho) : 0;
}

} // namespace

int GravaNoDisco(int fd, const QString& caminho) {
    if (const int erro = FalhaDoTeste(caminho)) return erro;
    if (::fsync(fd) == 0) return 0;
    // A file system that cannot flush this kind of file (a pipe, a device) holds nothing to lose.
    return errno == EINVAL || errno == EROFS ? 0 : errno;
}

int GravaNoDisco(const QString& caminho) {
    if (const int erro = FalhaDoTeste(caminho)) return erro;
    // Read-only is enough to flush a file or a folder, and opens a file the user may not write.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int erro = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    const int aoFechar = ::close(fd) == 0 ? 0 : errno;
    return erro ? erro : aoFechar;
}

int GravaPastaNoDisco(const QString& arquivo) {
    return GravaNoDisco(QFileInfo(arquivo).absolutePath());
}

} // namespace zov::engine
