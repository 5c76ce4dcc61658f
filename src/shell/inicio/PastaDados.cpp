#include "shell/inicio/PastaDados.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace zov::shell {

QString ComBarraFinal(const QString& pasta) {
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/'))) return pasta;
    return pasta + QLatin1Char('/');
}

QString CriaNiveisPasta(const QString& pasta) {
    const QString absoluta = QDir::cleanPath(QDir::current().absoluteFilePath(pasta));
    const QStringList niveis = absoluta.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString atual = QStringLiteral("/");
    for (const QString& nivel : niveis) {
        atual = QDir(atual).filePath(nivel);
        const QFileInfo info(atual);
        if (info.isDir()) continue;
        if (info.exists() || !QDir().mkdir(atual)) return atual;
    }
    return {};
}

} // namespace zov::shell
