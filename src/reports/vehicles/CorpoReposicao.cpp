#include "reports/vehicles/CorpoReposicao.h"

#include "engine/Field.h"
#include "engine/Recordset.h"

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
    if (vgSecretaria.isEmpty())
        return QStringLiteral("TODAS AS SECRETARIAS");
    return m_nomeLido.isEmpty() ? vgNomeSecretaria : m_nomeLido;
}

void CorpoReposicao::AcrescentaNomeSecretaria(std::vector<Instrucao>& etapa) {
    m_instrucaoNome = -1;
    m_nomeLido.clear();
    if (vgSecretaria.isEmpty())
        return;
    m_instrucaoNome = int(etapa.size());
    etapa.push_back({QStringLiteral("SELECT Descricao FROM Secretaria WHERE [Codigo secretaria] = ?"), {vgSecretaria}, {}});
}

// The name read in the run's state: another station's rename after the window opened shows, and one
// committed during the reading does not, as for every figure of the run.
void CorpoReposicao::LeNomeSecretaria() {
    if (m_instrucaoNome < 0)
        return;
    auto rs = Lido(0, m_instrucaoNome);
    if (!rs->Eof())
        m_nomeLido = rs->Fields(0).Value().toString().trimmed();
}

} // namespace zov::reports
