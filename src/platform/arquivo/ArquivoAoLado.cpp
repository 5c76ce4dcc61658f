#include "platform/arquivo/ArquivoAoLado.h"

#include "engine/motivo/MotivoDoSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::platform {

namespace {

constexpr qsizetype kBloco = 64 * 1024;
constexpr qsizetype kMaiorNome = 255; // bytes of one name in the file systems of Linux

QByteArray Nativo(const QString& caminho) {
    return QFile::encodeName(caminho);
}

// Writes all of dados to fd; the errno of the failure, or 0.
int EscreveTudo(int fd, const char* dados, qsizetype tamanho) {
    while (tamanho > 0) {
        const ssize_t n = ::write(fd, dados, size_t(tamanho));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        dados += n;
        tamanho -= n;
    }
    return 0;
}

// ".<name>~<random>.<suffix>" in the folder: hidden, the suffix kept for writers that choose
// their format by it, the name cut so that the temporary's name fits where the final one does.
QString NomeTemporario(const QString& pasta, const QString& nome) {
    const qsizetype ponto = nome.lastIndexOf(u'.');
    const QString sufixo = ponto > 0 ? nome.mid(ponto) : QString();
    QString base = ponto > 0 ? nome.left(ponto) : nome;
    QString aleatorio;
    for (int i = 0; i < 6; ++i)
        aleatorio += QChar(u'a' + QRandomGenerator::global()->bounded(26));
    const auto monta = [&] { return u'.' + base + u'~' + aleatorio + sufixo; };
    while (!base.isEmpty() && Nativo(monta()).size() > kMaiorNome)
        base.chop(1);
    return QDir(pasta).filePath(monta());
}

// The folder's entry of a renamed file reaches the disk with the folder's own fsync. The file is
// whole under its name already; a folder that cannot be synced (some network file systems) only
// leaves the rename to the system's own time.
void SincronizaPasta(const QString& pasta) {
    const int fd = ::open(Nativo(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

ArquivoAoLado::ArquivoAoLado(QString destino) : m_destino(std::move(destino)), m_final(m_destino) {}

ArquivoAoLado::~ArquivoAoLado() {
    if (!m_concluido)
        Descarta();
}

bool ArquivoAoLado::FalhaDoSistema(int erro) {
    if (m_motivo.isEmpty())
        m_motivo = engine::MotivoDoErrno(erro ? erro : EIO);
    return false;
}

void ArquivoAoLado::Falha(const QString& motivo) {
    if (m_motivo.isEmpty())
        m_motivo = motivo.isEmpty() ? engine::MotivoDoErrno(EIO) : motivo;
}

QString ArquivoAoLado::Erro() const {
    if (m_motivo.isEmpty())
        return {};
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
        .arg(QDir::toNativeSeparators(m_destino), m_motivo);
}

bool ArquivoAoLado::Abre() {
    if (m_destino.trimmed().isEmpty())
        return FalhaDoSistema(ENOENT);
    struct stat atual {};
    const bool existe = ::stat(Nativo(m_destino).constData(), &atual) == 0;
    if (existe && S_ISDIR(atual.st_mode))
        return FalhaDoSistema(EISDIR);
    QString pasta;
    if (existe && !S_ISREG(atual.st_mode)) {
        // Nothing to replace and nothing to keep: refused now if it cannot be written at all.
        const int fd = ::open(Nativo(m_destino).constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return FalhaDoSistema(errno);
        ::close(fd);
        m_direto = true;
        pasta = QDir::tempPath();
    } else {
        const QFileInfo info(m_destino);
        if (info.isSymLink())
            m_final = info.symLinkTarget(); // the link stays, its file is replaced
        pasta = QFileInfo(m_final).absolutePath();
    }
    const QString nome = QFileInfo(m_final).fileName();
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QString candidato = NomeTemporario(pasta, nome);
        m_fd = ::open(Nativo(candidato).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporario = candidato;
            // A file replaced keeps who may read it.
            if (existe && !m_direto)
                ::fchmod(m_fd, atual.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST)
            return FalhaDoSistema(errno);
    }
    return FalhaDoSistema(EEXIST);
}

bool ArquivoAoLado::Descarrega() {
    if (m_buffer.isEmpty())
        return !Falhou();
    const int erro = m_fd < 0 ? EBADF : EscreveTudo(m_fd, m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    return erro ? FalhaDoSistema(erro) : true;
}

bool ArquivoAoLado::Escreve(QByteArrayView dados) {
    if (Falhou() || m_temporario.isEmpty())
        return false;
    m_buffer.append(dados);
    return m_buffer.size() < kBloco || Descarrega();
}

void ArquivoAoLado::Incompleto() {
    if (Falhou())
        return;
    // The writer's own write met the failure; one more write to the same file meets it again.
    const int fd = ::open(Nativo(m_temporario).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    int erro = fd < 0 ? errno : 0;
    if (fd >= 0) {
        const QByteArray sonda(kBloco, '\0');
        erro = EscreveTudo(fd, sonda.constData(), sonda.size());
        if (!erro && ::fsync(fd) != 0)
            erro = errno;
        ::close(fd);
    }
    if (erro)
        FalhaDoSistema(erro);
    else
        Falha(QStringLiteral("o programa que o gravava não chegou ao fim dele"));
}

bool ArquivoAoLado::CopiaParaODispositivo() {
    const int origem = ::open(Nativo(m_temporario).constData(), O_RDONLY | O_CLOEXEC);
    if (origem < 0)
        return FalhaDoSistema(errno);
    const int destino = ::open(Nativo(m_destino).constData(), O_WRONLY | O_CLOEXEC);
    int erro = destino < 0 ? errno : 0;
    QByteArray bloco(kBloco, Qt::Uninitialized);
    while (!erro) {
        const ssize_t n = ::read(origem, bloco.data(), size_t(bloco.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            erro = n < 0 ? errno : 0;
            break;
        }
        erro = EscreveTudo(destino, bloco.constData(), n);
    }
    if (destino >= 0 && ::close(destino) != 0 && !erro)
        erro = errno;
    ::close(origem);
    return erro ? FalhaDoSistema(erro) : true;
}

bool ArquivoAoLado::Conclui() {
    if (m_temporario.isEmpty() && !Falhou())
        FalhaDoSistema(EBADF);
    bool ok = Descarrega();
    if (m_fd >= 0) {
        if (::close(m_fd) != 0 && ok)
            ok = FalhaDoSistema(errno);
        m_fd = -1;
    }
    if (ok) {
        // A writer of its own may have replaced the temporary (libzip renames its work onto it):
        // the file under the temporary's name is the one put on the disk.
        const int fd = ::open(Nativo(m_temporario).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            ok = FalhaDoSistema(errno);
        else {
            if (::fsync(fd) != 0)
                ok = FalhaDoSistema(errno);
            if (::close(fd) != 0 && ok)
                ok = FalhaDoSistema(errno);
        }
    }
    if (ok && m_direto)
        ok = CopiaParaODispositivo();
    else if (ok && ::rename(Nativo(m_temporario).constData(), Nativo(m_final).constData()) != 0)
        ok = FalhaDoSistema(errno);
    if (!ok) {
        Descarta();
        return false;
    }
    if (m_direto)
        ::unlink(Nativo(m_temporario).constData());
    else
        SincronizaPasta(QFileInfo(m_final).absolutePath());
    m_concluido = true;
    m_temporario.clear();
    return true;
}

void ArquivoAoLado::Descarta() {
    m_buffer.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporario.isEmpty())
        ::unlink(Nativo(m_temporario).constData());
    m_temporario.clear();
}

QString GravaArquivo(const QString& destino, QByteArrayView dados) {
    ArquivoAoLado arquivo(destino);
    if (arquivo.Abre() && arquivo.Escreve(dados) && arquivo.Conclui())
        return {};
    return arquivo.Erro();
}

} // namespace zov::platform
