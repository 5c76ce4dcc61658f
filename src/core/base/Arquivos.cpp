/*
 * Looks up files by name or wildcard, finds a database's index from its file name, and creates and
 * probes folders. The functions that work on folders answer an empty text for success or a reason
 * in Portuguese, and errno values become such reasons in MotivoDoSistema. CriaPastas climbs to the
 * nearest existing folder and comes back down through CriaPasta one level at a time.
 * MotivoPastaInutilizavel reads the folder's attributes first and leaves the real write test to
 * MotivoSemGravacao.
 */
#include "core/base/Arquivos.h"

#include "core/base/Bancos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::core {

namespace {

bool TemCuringa(const QString& texto) {
    return texto.contains(QLatin1Char('*')) || texto.contains(QLatin1Char('?'));
}

QString NomeBase(const QString& nome) {
    return nome.section(QLatin1Char('.'), 0, 0).toUpper();
}

} // namespace

int ExisteArquivo(const QString& caminho) {
    if (caminho.isEmpty() || caminho.contains(QChar(0))) return 2;
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    // The slash stays with the folder, so that "/x" is looked up in "/" and not in an empty path;
    // a bare name is looked up in ".".
    const QString pasta = barra < 0 ? QStringLiteral(".") : caminho.left(barra + 1);
    const QString nome = caminho.mid(barra + 1);
    if (TemCuringa(pasta)) return 2;
    if (!TemCuringa(nome)) return QFileInfo::exists(caminho) ? -1 : 0;
    const QDir dir(pasta, nome, QDir::NoSort,
                   QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return dir.entryList().isEmpty() ? 0 : -1;
}

int IndiceBanco(const QString& nome) {
    // Expects a bare file name: "clientes.mdb" becomes "CLIENTES" and gives 1, while a folder in
    // front of it spoils the match and gives 0.
    const QString base = NomeBase(nome);
    for (int i = 0; i < static_cast<int>(kBancos.size()); ++i)
        if (NomeBase(QString::fromLatin1(kBancos[static_cast<std::size_t>(i)])) == base) return i;
    return 0;
}

QString MotivoDoSistema(int erro, const QString& caminho) {
    const QString nome = QDir::toNativeSeparators(caminho);
    const QString acima = QDir::toNativeSeparators(QFileInfo(caminho).absolutePath());
    switch (erro) {
    case ENOENT: return QStringLiteral("a pasta '%1' não existe").arg(acima);
    case ENOTDIR: return QStringLiteral("'%1' não é uma pasta").arg(acima);
    case EEXIST: return QStringLiteral("já existe um arquivo chamado '%1'").arg(nome);
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão para gravar em '%1'").arg(acima);
    case EROFS: return QStringLiteral("o disco de '%1' só permite leitura").arg(acima);
    case ENOSPC:
    case EDQUOT: return QStringLiteral("o disco de '%1' está cheio").arg(acima);
    case ENAMETOOLONG: return QStringLiteral("o nome '%1' é longo demais").arg(nome);
    default: return QStringLiteral("o sistema recusou '%1' (erro %2)").arg(nome).arg(erro);
    }
}

QString CriaPasta(const QString& pasta) {
    if (QFileInfo(pasta).isDir()) return {};
    const QByteArray caminho = QFile::encodeName(QDir::cleanPath(pasta));
    if (::mkdir(caminho.constData(), 0777) == 0) return {};
    // Saved at once, since the isDir call below may change errno.
    const int erro = errno;
    if (erro == EEXIST && QFileInfo(pasta).isDir()) return {}; // another station made it meanwhile
    return MotivoDoSistema(erro, QDir::cleanPath(pasta));
}

QString CriaPastas(const QString& pasta) {
    const QString absoluta = QDir::cleanPath(QDir::current().absoluteFilePath(pasta));
    if (QFileInfo(absoluta).isDir()) return {};
    const QString acima = QFileInfo(absoluta).absolutePath();
    // The root is its own parent, so the climb stops there.
    if (acima != absoluta) {
        if (QString motivo = CriaPastas(acima); !motivo.isEmpty()) return motivo;
    }
    return CriaPasta(absoluta);
}

QString MotivoSemGravacao(const QString& pasta) {
    QByteArray modelo = QFile::encodeName(QDir(pasta).filePath(QStringLiteral(".zov-prova-XXXXXX")));
    const int fd = ::mkstemp(modelo.data());
    // The probe file's path is passed, not pasta: MotivoDoSistema names the folder above for a
    // missing folder or a denied write, and that is pasta.
    if (fd < 0) return MotivoDoSistema(errno, QFile::decodeName(modelo));
    ::close(fd);
    ::unlink(modelo.constData());
    return {};
}

QString MotivoPastaInutilizavel(const QString& pasta) {
    const QFileInfo info(pasta);
    const QString nome = QDir::toNativeSeparators(QDir::cleanPath(pasta));
    if (!info.exists()) return QStringLiteral("a pasta '%1' não existe").arg(nome);
    if (!info.isDir()) return QStringLiteral("'%1' não é uma pasta").arg(nome);
    // On a folder the execute bit is the right to enter it.
    if (!info.isReadable() || !info.isExecutable()) return QStringLiteral("sem permissão para abrir a pasta '%1'").arg(nome);
    return MotivoSemGravacao(pasta);
}

} // namespace zov::core
