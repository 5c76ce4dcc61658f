/*
 * Works out data folders for the start-up: borrows one from another station's settings, tests
 * whether one is usable, and runs the folder chooser. ComBarraFinal gives the chooser's start and
 * result their closing "/", since other code joins file names straight onto a folder.
 */
#include "shell/inicio/PastaDados.h"

#include "core/base/Arquivos.h"
#include "core/base/Ini.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace zov::shell {

QString ComBarraFinal(const QString& pasta) {
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/'))) return pasta;
    return pasta + QLatin1Char('/');
}

QString PastaDeOutraEstacao(const QString& arquivo, const QString& secaoPropria, const QString& chave) {
    QFile ini(arquivo);
    if (!ini.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QString geral = QStringLiteral(" - Geral");
    for (const QString& linha : QString::fromUtf8(ini.readAll()).split(QLatin1Char('\n'))) {
        const QString t = linha.trimmed();
        if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) continue;
        // Strips the brackets: "[PC1 - Geral]" gives "PC1 - Geral".
        const QString secao = t.mid(1, t.size() - 2);
        if (!secao.endsWith(geral, Qt::CaseInsensitive) || secao.compare(secaoPropria, Qt::CaseInsensitive) == 0)
            continue;
        const QString pasta = core::LeIni(secao, chave, arquivo).trimmed();
        // A section whose key is missing or blank does not end the search; the next station is
        // tried.
        if (!pasta.isEmpty()) return pasta;
    }
    return {};
}

bool PastaAlcancavel(const QString& pasta) {
    return core::MotivoPastaInutilizavel(pasta).isEmpty();
}

QString InicioEscolhaPasta(const QString& digitada, const QString& dirAplicacao) {
    const QString texto = digitada.trimmed();
    if (texto.isEmpty()) return dirAplicacao;
    // Climbs one folder at a time: with only /dados existing, /dados/a/b ends at "/dados/". The
    // root is its own parent, which stops the loop.
    for (QString caminho = QDir::cleanPath(QDir::current().absoluteFilePath(texto));;) {
        if (QFileInfo(caminho).isDir()) return ComBarraFinal(caminho);
        const QString pai = QFileInfo(caminho).path();
        if (pai == caminho) return dirAplicacao;
        caminho = pai;
    }
}

QString EscolhePasta(QWidget* dono, const QString& titulo, const QString& digitada, const QString& dirAplicacao) {
    const QString pasta = QFileDialog::getExistingDirectory(dono, titulo, InicioEscolhaPasta(digitada, dirAplicacao));
    // A cancelled chooser returns empty text, which stays empty here, so the caller can tell it
    // from a choice.
    return ComBarraFinal(pasta);
}

} // namespace zov::shell
