#include "core/bancos/FilaSequencial.h"

#include "engine/DbError.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace zov::core {

using engine::DbError;

namespace {

constexpr off_t kPorta = 0;
constexpr off_t kVez = 1;
constexpr auto kFatia = std::chrono::milliseconds(20); // events processed this often while waiting
const QString kOrigem = QStringLiteral("ZOV.Sequencial");

// errno of the failure, 0 when done.
int Trava(int fd, off_t byte, short tipo, bool espera) {
    struct flock f {};
    f.l_type = tipo;
    f.l_whence = SEEK_SET;
    f.l_start = byte;
    f.l_len = 1;
    for (;;) {
        if (::fcntl(fd, espera ? F_OFD_SETLKW : F_OFD_SETLK, &f) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

[[noreturn]] void Falha(const QString& arquivo, int erro) {
    throw DbError(engine::Erro::ErroDeDisco,
                  QStringLiteral("A fila da numeração (%1) não pôde ser usada: %2.")
                      .arg(arquivo, engine::MotivoDoErrno(erro)),
                  kOrigem);
}

} // namespace

// What the waiting thread and the station share. The thread waits in the kernel for the door and
// then the turn; a station that gave up leaves the thread to close the description when it is
// served, so the turn is never kept by nobody.
struct FilaSequencial::Espera {
    std::mutex m;
    std::condition_variable cv;
    int fd = -1;
    bool terminou = false;
    bool abandonada = false;
    int erro = 0;

    static void Aguarda(const std::shared_ptr<Espera>& e) {
        int erro = Trava(e->fd, kPorta, F_WRLCK, true);
        if (erro == 0) erro = Trava(e->fd, kVez, F_WRLCK, true);
        if (erro == 0) erro = Trava(e->fd, kPorta, F_UNLCK, false);
        std::lock_guard trava(e->m);
        e->erro = erro;
        e->terminou = true;
        if (e->abandonada) ::close(e->fd);
        e->cv.notify_one();
    }
};

FilaSequencial::FilaSequencial(const QString& arquivoBanco) : m_arquivo(ArquivoFila(arquivoBanco)) {}

FilaSequencial::~FilaSequencial() {
    Sai();
}

QString FilaSequencial::ArquivoFila(const QString& arquivoBanco) {
    const QFileInfo info(arquivoBanco);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".SEQ"));
}

bool FilaSequencial::Entra(const std::function<bool(int)>& continua) {
    Sai();
    const int fd = ::open(QFile::encodeName(m_arquivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) Falha(m_arquivo, errno);
    auto espera = std::make_shared<Espera>();
    espera->fd = fd;
    std::thread(Espera::Aguarda, espera).detach();

    QElapsedTimer relogio;
    relogio.start();
    int pedidos = 0;
    std::unique_lock trava(espera->m);
    while (!espera->cv.wait_for(trava, kFatia, [&] { return espera->terminou; })) {
        trava.unlock();
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        bool segue = true;
        if (relogio.elapsed() >= qint64((pedidos + 1) * kIntervaloPedidos * 1000)) segue = continua(++pedidos);
        trava.lock();
        if (!segue && !espera->terminou) {
            espera->abandonada = true; // the thread closes the description when it is served
            return false;
        }
    }
    if (espera->erro != 0) {
        ::close(fd);
        Falha(m_arquivo, espera->erro);
    }
    m_fd = fd;
    return true;
}

void FilaSequencial::Sai() noexcept {
    if (m_fd < 0) return;
    ::close(m_fd); // drops both bytes
    m_fd = -1;
}

} // namespace zov::core
