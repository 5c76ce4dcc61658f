#include "apoio/FeitoUmaVez.h"

#include "apoio/Espera.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

namespace zov::teste {

namespace {

// The code the kept files come from: the path, size and time of every library the test support
// links, as built (ZOV_BIBLIOTECAS_APOIO, separated by '|').
const QByteArray& IdentidadeDoCodigo() {
    static const QByteArray identidade = [] {
        QByteArray texto;
        for (const QString& biblioteca : QStringLiteral(ZOV_BIBLIOTECAS_APOIO).split(u'|', Qt::SkipEmptyParts)) {
            const QFileInfo fi(biblioteca);
            texto += biblioteca.toUtf8() + ' ' + QByteArray::number(fi.size()) + ' ' +
                     QByteArray::number(fi.lastModified().toMSecsSinceEpoch()) + '\n';
        }
        return texto;
    }();
    return identidade;
}

// Every file of pasta read-only: a test that opened one for writing by mistake fails at once
// instead of changing what every later process copies.
void SoLeitura(const QString& pasta) {
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::Files))
        QFile::setPermissions(dir.filePath(nome), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

} // namespace

QByteArray ResumoDoArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash resumo(QCryptographicHash::Sha256);
    resumo.addData(&f);
    return resumo.result().toHex();
}

QString FeitoUmaVez(const QString& nome, const QByteArray& chave, const std::function<bool(const QString&)>& faz) {
    const QByteArray resumo =
        QCryptographicHash::hash(chave + '\n' + IdentidadeDoCodigo(), QCryptographicHash::Sha256).toHex().left(16);
    const QDir raiz(QStringLiteral(ZOV_TEST_BIN_DIR "/feitos"));
    if (!raiz.mkpath(QStringLiteral("."))) {
        ADD_FAILURE() << "pasta não criada: " << raiz.path().toStdString();
        return {};
    }
    const QString base = nome + u'-' + QString::fromLatin1(resumo);
    const QString pronto = raiz.filePath(base);
    // Renamed into place whole: there, it is complete.
    if (QFileInfo(pronto).isDir()) return pronto;

    QLockFile trava(pronto + QStringLiteral(".trava"));
    trava.setStaleLockTime(0); // stale only when the process that holds it has ended
    if (!trava.tryLock(kGuardaMs)) {
        ADD_FAILURE() << "outro processo não terminou de fazer " << pronto.toStdString() << " (trava " << trava.error() << ")";
        return {};
    }
    if (QFileInfo(pronto).isDir()) return pronto; // made while this process waited
    // What a process that ended half-way left, and what older code or keys of the same name made.
    for (const QString& velho : raiz.entryList({nome + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(raiz.filePath(velho)).removeRecursively();

    QTemporaryDir fazendo(pronto + QStringLiteral(".fazendo-XXXXXX"));
    if (!fazendo.isValid()) {
        ADD_FAILURE() << "pasta temporária não criada em " << raiz.path().toStdString();
        return {};
    }
    if (!faz(fazendo.path())) return {};
    SoLeitura(fazendo.path());
    if (!QDir().rename(fazendo.path(), pronto)) {
        ADD_FAILURE() << "não foi possível renomear " << fazendo.path().toStdString() << " para " << pronto.toStdString();
        return {};
    }
    fazendo.setAutoRemove(false);
    return pronto;
}

} // namespace zov::teste
