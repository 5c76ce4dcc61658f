#include "admin/backup/PastaTrabalho.h"

#include "admin/backup/Costuras.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace zov::admin {

namespace {

const QString kDono = QStringLiteral(".dono");
const QString kInicio = QStringLiteral(".zov-");
constexpr qint64 kUmDiaSegundos = 24 * 60 * 60;

QByteArray LeArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Boot() {
    return QString::fromLatin1(LeArquivo(QStringLiteral("/proc/sys/kernel/random/boot_id"))).trimmed();
}

// The start time of a process in clock ticks since the boot (field 22 of /proc/<pid>/stat, counted
// after the command name, which may hold blanks and parentheses); empty when there is no such process.
QString InicioDoProcesso(qint64 pid) {
    const QByteArray stat = LeArquivo(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype fim = stat.lastIndexOf(')');
    if (fim < 0) return {};
    const QList<QByteArray> campos = stat.mid(fim + 2).split(' ');
    // Fields from 3 on: the start time is field 22, the 20th after the name.
    return campos.size() > 19 ? QString::fromLatin1(campos.at(19)) : QString();
}

struct Dono {
    QString maquina, boot, inicio, estacao;
    qint64 pid = 0;
    bool trava = false; // its owner holds the lock of ".dono" while it works
};

// A lock of the open file description (not of the process): another opening of the file in the
// same process does not drop it when closed, and it conflicts with a lock of another opening in
// the same process too, so two work folders of one process never take each other for abandoned.
// The system drops it when its owner closes the file or ends; a network file system passes it to
// the server, so stations see each other's locks.
int Trava(int fd, short tipo, bool espera) {
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET; // the whole file
    int r;
    do {
        r = ::fcntl(fd, espera ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
    } while (r < 0 && errno == EINTR);
    return r == 0 ? 0 : errno;
}

enum class SituacaoTrava { Presa, Livre, Desconhecida };

// Whether the owner of the folder holds its lock: a read lock tried on ".dono" is refused while the
// owner's write lock is held.
SituacaoTrava SituacaoDaTrava(const QString& pasta) {
    const int fd = ::open(QFile::encodeName(QDir(pasta).filePath(kDono)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SituacaoTrava::Desconhecida;
    const int erro = Trava(fd, F_RDLCK, false);
    ::close(fd); // drops the read lock, if it was taken
    if (erro == 0) return SituacaoTrava::Livre;
    return erro == EAGAIN || erro == EACCES ? SituacaoTrava::Presa : SituacaoTrava::Desconhecida;
}

std::optional<Dono> LeDono(const QString& pasta) {
    const QString texto = QString::fromUtf8(LeArquivo(QDir(pasta).filePath(kDono)));
    Dono d;
    for (const QString& linha : texto.split(u'\n', Qt::SkipEmptyParts)) {
        const QString chave = linha.section(u'=', 0, 0);
        const QString valor = linha.section(u'=', 1);
        if (chave == QLatin1String("maquina")) d.maquina = valor;
        else if (chave == QLatin1String("boot")) d.boot = valor;
        else if (chave == QLatin1String("pid")) d.pid = valor.toLongLong();
        else if (chave == QLatin1String("inicio")) d.inicio = valor;
        else if (chave == QLatin1String("estacao")) d.estacao = valor;
        else if (chave == QLatin1String("trava")) d.trava = valor == QLatin1String("1");
    }
    if (d.maquina.isEmpty() || d.boot.isEmpty() || d.pid <= 0 || d.inicio.isEmpty()) return std::nullopt;
    return d;
}

// The latest change of the folder or of anything directly in it.
QDateTime UltimaMudanca(const QString& pasta) {
    QDateTime ultima = QFileInfo(pasta).lastModified();
    for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        ultima = std::max(ultima, f.lastModified());
    return ultima;
}

} // namespace

const QStringList& PastaTrabalho::ArquivosIdMaquina() {
    static const QStringList arquivos{QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")};
    return arquivos;
}

QString PastaTrabalho::Maquina(const QStringList& arquivosId) {
    for (const QString& arquivo : arquivosId) {
        const QString id = QString::fromLatin1(LeArquivo(arquivo)).trimmed();
        if (!id.isEmpty()) return id;
    }
    return QSysInfo::machineHostName() + u'/' + Boot();
}

QString PastaTrabalho::Estacao() {
    QStringList enderecos;
    const QDir interfaces(QStringLiteral("/sys/class/net"));
    for (const QString& nome : interfaces.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        if (nome == QLatin1String("lo")) continue;
        const QString endereco = QString::fromLatin1(LeArquivo(interfaces.filePath(nome + QStringLiteral("/address")))).trimmed();
        if (!endereco.isEmpty() && endereco != QLatin1String("00:00:00:00:00:00")) enderecos << endereco;
    }
    enderecos.sort();
    enderecos.removeDuplicates();
    return QSysInfo::machineHostName() + u'/' + enderecos.join(u',');
}

QString PastaTrabalho::Prefixo(const QString& tipo) {
    return kInicio + tipo + u'-';
}

bool PastaTrabalho::DeTrabalho(const QString& caminho) {
    return QFileInfo(caminho).fileName().startsWith(kInicio);
}

QString PastaTrabalho::Conhecida(const QString& caminho) {
    for (QFileInfo i(QDir::cleanPath(caminho)); !i.fileName().isEmpty(); i = QFileInfo(i.path()))
        if (DeTrabalho(i.filePath())) return QDir::toNativeSeparators(i.path());
    return QDir::toNativeSeparators(caminho);
}

PastaTrabalho::PastaTrabalho(const QString& pasta, const QString& tipo)
    : m_limpas(LimpaAbandonadas(pasta, tipo)), m_dir(QDir(pasta).filePath(Prefixo(tipo) + QStringLiteral("XXXXXX"))) {
    if (const int erro = costuras::FalhaDaPastaDeTrabalho ? costuras::FalhaDaPastaDeTrabalho(pasta) : 0;
        erro != 0) {
        m_dir.remove();
        m_motivo = engine::MotivoDoErrno(erro);
        return;
    }
    if (!m_dir.isValid()) {
        m_motivo = engine::MotivoDoTexto(m_dir.errorString());
        return;
    }
    // The lock first, then the text: a folder seen between the two has an owner file without owner,
    // kept for a day, never taken for abandoned.
    m_trava = ::open(QFile::encodeName(m_dir.filePath(kDono)).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_trava < 0) {
        m_motivo = engine::MotivoDoErrno(errno);
        return;
    }
    // Waits only for another station's look at the lock, which lasts a moment.
    const bool travada = Trava(m_trava, F_WRLCK, true) == 0;
    const qint64 pid = QCoreApplication::applicationPid();
    const QString texto = QStringLiteral("maquina=%1\nboot=%2\npid=%3\ninicio=%4\nestacao=%5\n")
                              .arg(Maquina(), Boot())
                              .arg(pid)
                              .arg(InicioDoProcesso(pid), Estacao()) +
                          (travada ? QStringLiteral("trava=1\n") : QString());
    const QByteArray bytes = texto.toUtf8();
    const ssize_t escritos = ::write(m_trava, bytes.constData(), size_t(bytes.size()));
    m_valida = escritos == bytes.size();
    if (!m_valida) m_motivo = escritos < 0 ? engine::MotivoDoErrno(errno) : engine::MotivoDoErrno(ENOSPC);
}

PastaTrabalho::~PastaTrabalho() {
    // Closed before the folder goes: a network file system keeps a removed file that is still open
    // under another name, and the folder could not be removed.
    if (m_trava >= 0) ::close(m_trava);
}

bool PastaTrabalho::TemDono(const QString& caminho) {
    return QFileInfo::exists(QDir(caminho).filePath(kDono));
}

bool PastaTrabalho::RemoveDono(const QString& caminho) {
    return QFile::remove(QDir(caminho).filePath(kDono));
}

bool PastaTrabalho::Abandonada(const QString& caminho, const QDateTime& agora) {
    // Its owner works in it: stations cloned from one disk image share machine id, host name and
    // addresses, so no guess from the owner's identity can tell that it has ended; its lock can.
    const SituacaoTrava trava = SituacaoDaTrava(caminho);
    if (trava == SituacaoTrava::Presa) return false;
    const std::optional<Dono> dono = LeDono(caminho);
    if (dono && dono->trava) {
        if (trava == SituacaoTrava::Livre) return true;
        return UltimaMudanca(caminho).secsTo(agora) > kUmDiaSegundos;
    }
    // The boot's id is drawn anew at each start of each computer: the same one is this very boot.
    if (dono && dono->boot == Boot())
        return InicioDoProcesso(dono->pid) != dono->inicio; // gone, or its id taken by another process
    // An earlier boot of this station: its owner is gone. The machine id alone does not say so, as
    // stations cloned from one disk image share it.
    if (dono && dono->maquina == Maquina() && dono->estacao == Estacao()) return true;
    return UltimaMudanca(caminho).secsTo(agora) > kUmDiaSegundos;
}

QStringList PastaTrabalho::LimpaAbandonadas(const QString& pasta, const QString& tipo) {
    QStringList removidas;
    const QDir dir(pasta);
    for (const QFileInfo& f : dir.entryInfoList({Prefixo(tipo) + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (f.isSymLink() || !Abandonada(f.absoluteFilePath())) continue;
        if (QDir(f.absoluteFilePath()).removeRecursively()) removidas << f.absoluteFilePath();
    }
    return removidas;
}

} // namespace zov::admin
