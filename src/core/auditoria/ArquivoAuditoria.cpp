/*
 * Appends scrambled text lines to a log that several stations share, and reads them back as plain
 * text. An append encodes its lines, opens the file, waits for the whole-file lock and only then
 * looks at the size to decide whether a header goes in front. Leaving the append, normally or by
 * an exception, closes the descriptor and so frees the lock. Reading takes no lock and unscrambles
 * with the same Embaralha call that scrambled.
 */
#include "core/auditoria/ArquivoAuditoria.h"

#include "core/base/Cp1252.h"
#include "core/base/Embaralha.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::core {

namespace {

constexpr int kErroChamada = 5;
constexpr int kErroDispositivo = 57;
constexpr int kDiscoCheio = 61;
constexpr int kPermissaoNegada = 70;
constexpr int kErroAcesso = 75;
constexpr int kPausaTravaMs = 5;

const QByteArray kFimDeLinha("\r\n");

// Closes the file, which also drops its lock.
class Descritor {
public:
    explicit Descritor(int fd) : m_fd(fd) {}
    ~Descritor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would close the same descriptor a second time, perhaps after the system had given its
    // number to another file.
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Whole-file write lock of this open file description: released by the kernel when the file is
// closed or the process dies, and seen by every other station (NFSv4 and SMB pass it on).
void Trava(int fd, const QString& caminho) {
    // The zeroed fields count: start 0 with length 0 covers the file however far it grows, and an
    // F_OFD lock requires a pid of 0.
    struct flock trava {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    QElapsedTimer relogio;
    relogio.start();
    while (::fcntl(fd, F_OFD_SETLK, &trava) != 0) {
        // Only a lock held elsewhere or an interrupted call is tried again; other errors fail at
        // once, also as 70.
        if ((errno != EAGAIN && errno != EACCES && errno != EINTR) ||
            relogio.elapsed() > ArquivoAuditoria::kEsperaTravaMs)
            throw FalhaLog{
                kPermissaoNegada,
                QStringLiteral("O registro de auditoria %1 está em uso por outra estação.").arg(caminho)};
        QThread::msleep(kPausaTravaMs);
    }
}

void EscreveTudo(int fd, const QByteArray& bytes, const QString& caminho) {
    qsizetype escritos = 0;
    // A write may take fewer bytes than asked: if 60 of 100 go out, the next turn sends 40 from
    // offset 60.
    while (escritos < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + escritos, size_t(bytes.size() - escritos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const bool cheio = errno == ENOSPC;
            throw FalhaLog{
                cheio ? kDiscoCheio : kErroDispositivo,
                cheio ? QStringLiteral("Disco cheio ao gravar o registro de auditoria %1.").arg(caminho)
                      : QStringLiteral("Erro ao gravar o registro de auditoria %1.").arg(caminho)};
        }
        escritos += n;
    }
}

} // namespace

ArquivoAuditoria::ArquivoAuditoria(QString caminho, QString chave)
    : m_caminho(std::move(caminho)), m_chave(std::move(chave)) {}

QByteArray ArquivoAuditoria::Codifica(const QStringList& linhas) const {
    const QByteArray chave = Cp1252::Codifica(m_chave);
    QByteArray bytes;
    try {
        for (const QString& linha : linhas)
            bytes += Embaralha(Cp1252::Codifica(linha), chave) + kFimDeLinha;
    } catch (const ChaveInvalida& e) {
        throw FalhaLog{kErroChamada, QString::fromStdString(e.what())};
    }
    return bytes;
}

void ArquivoAuditoria::Acrescenta(const QStringList& linhas,
                                  const std::function<QStringList()>& cabecalho) const {
    // Encoded before the open, so a key refused here leaves no new file behind.
    QByteArray bytes = Codifica(linhas);
    const QByteArray nome = QFile::encodeName(m_caminho);
    const Descritor arquivo(::open(nome.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (arquivo.fd() < 0)
        throw FalhaLog{kErroAcesso,
                       QStringLiteral("Não foi possível abrir o registro de auditoria %1.").arg(m_caminho)};
    Trava(arquivo.fd(), m_caminho);
    struct stat estado {};
    if (::fstat(arquivo.fd(), &estado) != 0)
        throw FalhaLog{kErroAcesso,
                       QStringLiteral("Não foi possível ler o registro de auditoria %1.").arg(m_caminho)};
    // The size is trusted only because the lock is already held; before it, two stations could
    // both see 0 and both write a header.
    if (estado.st_size == 0 && cabecalho) bytes.prepend(Codifica(cabecalho()));
    EscreveTudo(arquivo.fd(), bytes, m_caminho);
}

QStringList ArquivoAuditoria::Le(const QString& caminho, const QString& chave) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    const QByteArray tudo = arquivo.readAll();
    const QByteArray bytesChave = Cp1252::Codifica(chave);
    QStringList linhas;
    qsizetype inicio = 0;
    for (qsizetype fim = tudo.indexOf(kFimDeLinha); fim >= 0; fim = tudo.indexOf(kFimDeLinha, inicio)) {
        linhas << Cp1252::Decodifica(Embaralha(tudo.mid(inicio, fim - inicio), bytesChave));
        inicio = fim + kFimDeLinha.size();
    }
    // A last line without its CR LF is still returned; a file ending in CR LF gives no extra empty
    // line.
    if (inicio < tudo.size()) linhas << Cp1252::Decodifica(Embaralha(tudo.mid(inicio), bytesChave));
    return linhas;
}

} // namespace zov::core
