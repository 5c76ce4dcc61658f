#include "platform/arquivo/ArquivoAoLado.h"

#include "engine/disco/GravaNoDisco.h"
#include "engine/disco/Renomeia.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <set>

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

// Whether two names are links of one file.
bool MesmoArquivo(const QString& um, const QString& outro) {
    struct stat a {}, b {};
    return ::lstat(Nativo(um).constData(), &a) == 0 && ::lstat(Nativo(outro).constData(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool ExisteComoNome(const QString& caminho) {
    struct stat s {};
    return ::lstat(Nativo(caminho).constData(), &s) == 0;
}

} // namespace

QString MotivoNaoArquivoComum() {
    return QStringLiteral("não é um arquivo comum, e sim um dispositivo ou canal do sistema");
}

ArquivoAoLado::ArquivoAoLado(QString destino, Dispositivo dispositivo)
    : m_destino(std::move(destino)), m_final(m_destino), m_dispositivo(dispositivo) {}

ArquivoAoLado::~ArquivoAoLado() {
    if (!m_concluido)
        Descarta();
}

bool ArquivoAoLado::FalhaDoSistema(int erro) {
    if (m_motivo.isEmpty()) {
        m_errno = erro ? erro : EIO;
        m_motivo = engine::MotivoDoErrno(m_errno);
    }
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
    // What stands at the name is told by the system, never by opening it: an open of a pipe is the
    // end of the file for the program reading it, and one nobody reads waits for ever.
    struct stat atual {};
    const bool existe = ::stat(Nativo(m_destino).constData(), &atual) == 0;
    if (existe && S_ISDIR(atual.st_mode))
        return FalhaDoSistema(EISDIR);
    const bool dispositivo = existe && (S_ISCHR(atual.st_mode) || S_ISBLK(atual.st_mode));
    if (existe && !S_ISREG(atual.st_mode) && (!dispositivo || m_dispositivo == Dispositivo::Recusa)) {
        Falha(MotivoNaoArquivoComum());
        return false;
    }
    QString pasta;
    if (dispositivo) {
        // Nothing to replace and nothing to keep: refused now if it may not be written at all.
        if (::access(Nativo(m_destino).constData(), W_OK) != 0)
            return FalhaDoSistema(errno);
        m_direto = true;
        pasta = QDir::tempPath();
    } else {
        const QFileInfo info(m_destino);
        // The link stays, its file is replaced (through a chain of links, the last one's).
        if (info.isSymLink())
            m_final = existe ? info.canonicalFilePath() : info.symLinkTarget();
        pasta = Pasta();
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

bool ArquivoAoLado::Adota(const QString& pronto) {
    if (Falhou() || m_temporario.isEmpty())
        return false;
    m_buffer.clear();
    const int erro = engine::Renomeia(pronto, m_temporario);
    if (erro == 0)
        return true;
    if (erro != EXDEV)
        return FalhaDoSistema(erro);
    const int origem = ::open(Nativo(pronto).constData(), O_RDONLY | O_CLOEXEC);
    if (origem < 0)
        return FalhaDoSistema(errno);
    QByteArray bloco(kBloco, Qt::Uninitialized);
    int falha = 0;
    for (;;) {
        const ssize_t n = ::read(origem, bloco.data(), size_t(bloco.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            falha = n < 0 ? errno : 0;
            break;
        }
        if ((falha = EscreveTudo(m_fd, bloco.constData(), n)))
            break;
    }
    ::close(origem);
    return falha ? FalhaDoSistema(falha) : true;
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
    // Opened without waiting (a device that is slow to answer never holds the window in open()),
    // and only as the device it was found to be: a pipe put at the name meanwhile is refused.
    const int destino = ::open(Nativo(m_destino).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    int erro = destino < 0 ? errno : 0;
    struct stat s {};
    if (!erro && (::fstat(destino, &s) != 0 || !(S_ISCHR(s.st_mode) || S_ISBLK(s.st_mode)))) {
        Falha(MotivoNaoArquivoComum());
        erro = EINVAL;
    }
    // Its writes wait for the device as any write does.
    if (!erro && ::fcntl(destino, F_SETFL, ::fcntl(destino, F_GETFL) & ~O_NONBLOCK) != 0)
        erro = errno;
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

QString ArquivoAoLado::Pasta() const {
    return QFileInfo(m_final).absolutePath();
}

bool ArquivoAoLado::Prepara() {
    if (m_temporario.isEmpty() && !Falhou())
        FalhaDoSistema(EBADF);
    bool ok = Descarrega();
    if (m_fd >= 0) {
        if (::close(m_fd) != 0 && ok)
            ok = FalhaDoSistema(errno);
        m_fd = -1;
    }
    // A writer of its own may have replaced the temporary (libzip renames its work onto it): the
    // file under the temporary's name is the one put on the disk.
    if (ok && !m_direto)
        if (const int erro = engine::GravaNoDisco(m_temporario))
            ok = FalhaDoSistema(erro);
    if (!ok)
        Descarta();
    return ok;
}

bool ArquivoAoLado::Coloca() {
    if (m_direto) {
        const bool ok = CopiaParaODispositivo();
        Descarta();
        return ok;
    }
    if (m_sai) {
        // A file the set removes: moved aside, deleted once every name is taken.
        for (int tentativa = 0; tentativa < 100 && m_guarda.isEmpty(); ++tentativa) {
            const QString guarda = NomeTemporario(Pasta(), QFileInfo(m_final).fileName());
            if (ExisteComoNome(guarda))
                continue;
            if (const int erro = engine::Renomeia(m_final, guarda))
                return FalhaDoSistema(erro);
            m_guarda = guarda;
        }
        m_colocado = !m_guarda.isEmpty();
        return m_colocado || FalhaDoSistema(EEXIST);
    }
    struct stat anterior {};
    if (::stat(Nativo(m_final).constData(), &anterior) == 0 && S_ISREG(anterior.st_mode)) {
        // The earlier file keeps a second name until the new one is in place for good: a second
        // link (nothing copied), or on a file system without them, the file itself moved aside.
        for (int tentativa = 0; tentativa < 100 && m_guarda.isEmpty(); ++tentativa) {
            const QString guarda = NomeTemporario(Pasta(), QFileInfo(m_final).fileName());
            if (::link(Nativo(m_final).constData(), Nativo(guarda).constData()) == 0 ||
                (errno != EEXIST && engine::Renomeia(m_final, guarda) == 0))
                m_guarda = guarda;
            else if (errno != EEXIST)
                break;
        }
    }
    if (const int erro = m_temporario.isEmpty() ? 0 : engine::Renomeia(m_temporario, m_final)) {
        FalhaDoSistema(erro);
        Desfaz();
        return false;
    }
    m_colocado = true;
    return true;
}

void ArquivoAoLado::Desfaz() {
    if (m_colocado && m_guarda.isEmpty() && !m_sai)
        ::unlink(Nativo(m_final).constData()); // there was no file of the name
    if (!m_guarda.isEmpty() && !m_colocado && MesmoArquivo(m_guarda, m_final)) {
        // The new file never took the name: the earlier one is still there and the guard is a second
        // link to it, which a rename onto the name would leave beside it (renaming one link of a file
        // onto another of the same file does nothing).
        if (::unlink(Nativo(m_guarda).constData()) == 0)
            m_guarda.clear();
    }
    if (!m_guarda.isEmpty() && engine::Renomeia(m_guarda, m_final) == 0)
        m_guarda.clear();
    m_colocado = false;
    Descarta();
}

void ArquivoAoLado::Confirma() {
    if (!m_guarda.isEmpty())
        ::unlink(Nativo(m_guarda).constData());
    m_guarda.clear();
    m_concluido = true;
    m_temporario.clear();
}

bool ArquivoAoLado::Conclui() {
    if (!Prepara() || !Coloca())
        return false;
    // The rename reaches the disk with the folder's own flush; until the system confirms it, the
    // earlier file is what a stop would leave, so a failure puts it back and is told.
    if (!m_direto)
        if (const int erro = engine::GravaPastaNoDisco(m_final)) {
            FalhaDoSistema(erro);
            Desfaz();
            return false;
        }
    Confirma();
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

QString GravaArquivo(const QString& destino, QByteArrayView dados, Dispositivo dispositivo) {
    ArquivoAoLado arquivo(destino, dispositivo);
    if (arquivo.Abre() && arquivo.Escreve(dados) && arquivo.Conclui())
        return {};
    return arquivo.Erro();
}

ArquivosAoLado::~ArquivosAoLado() {
    Descarta();
}

void ArquivosAoLado::Falha(const ArquivoAoLado& arquivo) {
    if (m_erro.isEmpty()) {
        m_erro = arquivo.Erro();
        m_motivo = arquivo.Motivo();
    }
}

ArquivoAoLado* ArquivosAoLado::Novo(const QString& destino) {
    m_arquivos.push_back(std::make_unique<ArquivoAoLado>(destino, m_dispositivo));
    ArquivoAoLado* arquivo = m_arquivos.back().get();
    if (!arquivo->Abre())
        Falha(*arquivo);
    return arquivo;
}

void ArquivosAoLado::Remove(const QString& destino) {
    m_removidos << destino;
}

bool ArquivosAoLado::Conclui() {
    if (!m_erro.isEmpty()) {
        Descarta();
        return false;
    }
    for (const auto& arquivo : m_arquivos)
        if (!arquivo->Prepara()) {
            Falha(*arquivo);
            Descarta();
            return false;
        }
    // A file removed steps aside like an earlier file replaced, by a file of its own with nothing
    // to put in its place.
    for (const QString& destino : m_removidos) {
        auto arquivo = std::make_unique<ArquivoAoLado>(destino, m_dispositivo);
        const QFileInfo info(destino);
        if (info.isSymLink() && info.exists())
            arquivo->m_final = info.canonicalFilePath();
        if (info.isDir() || (info.exists() && !info.isFile() && m_dispositivo == Dispositivo::Recusa)) {
            arquivo->Falha(info.isDir() ? engine::MotivoDoErrno(EISDIR) : MotivoNaoArquivoComum());
            Falha(*arquivo);
            Descarta();
            return false;
        }
        arquivo->m_sai = true;
        if (info.isFile())
            m_arquivos.push_back(std::move(arquivo));
    }
    std::set<QString> pastas;
    for (std::size_t i = 0; i < m_arquivos.size(); ++i) {
        if (!m_arquivos[i]->Coloca()) {
            Falha(*m_arquivos[i]);
            for (std::size_t j = i; j-- > 0;)
                m_arquivos[j]->Desfaz();
            Descarta();
            return false;
        }
        if (!m_arquivos[i]->m_direto)
            pastas.insert(m_arquivos[i]->Pasta());
    }
    for (const QString& pasta : pastas)
        if (const int erro = engine::GravaNoDisco(pasta)) {
            for (auto& arquivo : m_arquivos)
                if (arquivo->Pasta() == pasta && m_erro.isEmpty()) {
                    arquivo->FalhaDoSistema(erro);
                    Falha(*arquivo);
                }
            for (auto a = m_arquivos.rbegin(); a != m_arquivos.rend(); ++a)
                (*a)->Desfaz();
            Descarta();
            return false;
        }
    for (auto& arquivo : m_arquivos)
        arquivo->Confirma();
    m_arquivos.clear();
    m_removidos.clear();
    return true;
}

void ArquivosAoLado::Descarta() {
    for (auto& arquivo : m_arquivos)
        arquivo->Descarta();
    m_arquivos.clear();
    m_removidos.clear();
}

QString ArquivosAoLado::Erro() const {
    return m_erro;
}

} // namespace zov::platform
