/*
 * Creates uniquely named output folders and sweeps out old ones. Creation and sweep share
 * kPrefixo, so folders made under another prefix would never be swept.
 */
#include "core/base/PastasTemporarias.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace zov::core {

namespace {

const QString kPrefixo = QStringLiteral("ZOV-saida-");
constexpr qint64 kIdadeMaximaSegundos = 24 * 60 * 60;

} // namespace

QString ModeloPastaTemporaria(const QString& pastaTemporaria) {
    return QDir(pastaTemporaria).filePath(kPrefixo + QStringLiteral("XXXXXX"));
}

QString NovaPastaTemporaria(const QString& pastaTemporaria) {
    QTemporaryDir pasta(ModeloPastaTemporaria(pastaTemporaria));
    if (!pasta.isValid()) return {};
    // Otherwise the destructor of pasta would delete the folder on return.
    pasta.setAutoRemove(false);
    return pasta.path();
}

QString ArquivoTemporario(const QString& nome, const QString& pastaTemporaria) {
    const QString pasta = NovaPastaTemporaria(pastaTemporaria);
    return pasta.isEmpty() ? QString() : QDir(pasta).filePath(nome);
}

int VarrePastasTemporarias(const QDateTime& agora, const QString& pastaTemporaria) {
    const QDir raiz(pastaTemporaria);
    int removidas = 0;
    const QFileInfoList pastas =
        raiz.entryInfoList({kPrefixo + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& pasta : pastas) {
        // A folder exactly 86400 seconds old stays, as does one dated after agora, whose age is
        // negative. Links were already filtered out, so none is followed.
        if (pasta.lastModified().secsTo(agora) <= kIdadeMaximaSegundos) continue;
        if (QDir(pasta.absoluteFilePath()).removeRecursively()) ++removidas;
    }
    return removidas;
}

} // namespace zov::core
