#include "reports/vehicles/CorpoReposicao.h"

namespace zov::reports {

QString CorpoReposicao::CondicaoReposicao(const QString& prefixo, engine::Parametros& valores) const {
    QString condicao = QStringLiteral("%1[Data reposicao] >= ? AND %1[Data reposicao] <= ?").arg(prefixo);
    valores << vgInicio << vgFim;
    if (!vgSecretaria.isEmpty()) {
        condicao += QStringLiteral(" AND %1[Codigo secretaria] = ?").arg(prefixo);
        valores << vgSecretaria;
    }
    return condicao;
}

QString CorpoReposicao::SecretariaDoCabecalho() const {
    return vgSecretaria.isEmpty() ? QStringLiteral("TODAS AS SECRETARIAS") : vgNomeSecretaria;
}

} // namespace zov::reports
