#include "core/base/Arquivos.h"

#include "core/base/Bancos.h"

#include <QDir>
#include <QFileInfo>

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
    const QString pasta = barra < 0 ? QStringLiteral(".") : caminho.left(barra + 1);
    const QString nome = caminho.mid(barra + 1);
    if (TemCuringa(pasta)) return 2;
    if (!TemCuringa(nome)) return QFileInfo::exists(caminho) ? -1 : 0;
    const QDir dir(pasta, nome, QDir::NoSort,
                   QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return dir.entryList().isEmpty() ? 0 : -1;
}

int IndiceBanco(const QString& nome) {
    const QString base = NomeBase(nome);
    for (int i = 0; i < static_cast<int>(kBancos.size()); ++i)
        if (NomeBase(QString::fromLatin1(kBancos[static_cast<std::size_t>(i)])) == base) return i;
    return 0;
}

} // namespace zov::core
