#include "reports/vehicles/CorpoReposicao.h"

namespace zov::reports {

QString CorpoReposicao::CondicaoReposicao(const QString& prefixo, engine::Parametros& valores) const {
    const QString condicao = QStringLiteral("%1[Data reposicao] >= ? AND %1[Data reposicao] <= ?").arg(prefixo);
    valores << vgInicio << vgFim;
    return condicao + CondicaoSecretaria(prefixo, valores);
}

QString CorpoReposicao::CondicaoSecretaria(const QString& prefixo, engine::Parametros& valores) const {
    if (vgSecretaria.isEmpty())
        return {};
    valores << vgSecretaria;
    return QStringLiteral(" AND %1[Codigo secretaria] = ?").arg(prefixo);
}

QString CorpoReposicao::SecretariaDoCabecalho() const {
    return vgSecretaria.isEmpty() ? QStringLiteral("TODAS AS SECRETARIAS") : vgNomeSecretaria;
}

} // namespace zov::reports
