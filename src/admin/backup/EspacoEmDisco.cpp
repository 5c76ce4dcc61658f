#include "admin/backup/EspacoEmDisco.h"

#include "admin/backup/Costuras.h"
#include "admin/backup/PastaTrabalho.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <sys/statvfs.h>

namespace zov::admin {

namespace {

// Asked of the file system itself (statvfs), which answers inside a chroot or container too, where
// the table of mounts may not name the folder's file system.
qint64 MedidaDoSistema(const QString& pasta) {
    struct statvfs info {};
    if (statvfs(QFile::encodeName(pasta).constData(), &info) != 0) return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

const QString kInicioFalta = QStringLiteral("Não há espaço livre suficiente no disco da pasta '");

} // namespace

qint64 EspacoEmDisco::Livre(const QString& pasta) {
    return costuras::EspacoLivre ? costuras::EspacoLivre(pasta) : MedidaDoSistema(pasta);
}

QString EspacoEmDisco::Confere(const QString& pasta, quint64 necessario) {
    const qint64 livre = Livre(pasta);
    if (livre < 0 || necessario <= quint64(livre)) return {};
    return Falta(pasta, necessario, livre);
}

QString EspacoEmDisco::Falta(const QString& pasta, quint64 necessario, qint64 livre) {
    if (livre < 0) livre = Livre(pasta);
    // A hidden work folder is named by the folder it lies in, on the same disk: the one the user knows.
    QString texto = kInicioFalta + QStringLiteral("%1': são necessários %2").arg(PastaTrabalho::Conhecida(pasta), Megabytes(necessario));
    if (livre >= 0) texto += QStringLiteral(" e há %1 livres").arg(Megabytes(quint64(livre)));
    return texto + QStringLiteral(". Libere espaço no disco e tente de novo.");
}

bool EspacoEmDisco::EhFalta(const QString& mensagem) {
    return mensagem.startsWith(kInicioFalta);
}

QString EspacoEmDisco::Megabytes(quint64 bytes) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) +
           QStringLiteral(" MB");
}

} // namespace zov::admin
