/*
 * Runs a report whose rows are chosen by a condition of its own. AbreConsulta joins the derived
 * body's Condicao with the user's filter, reads the rows into vgLinhas and loads the registries of
 * CadastrosUsados into m_cadastros. Campo reads from those rows, so it has meaning only after
 * AbreConsulta.
 */
#include "reports/comum/CorpoPorCriterio.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

namespace zov::reports {

const CadastroUsado CorpoPorCriterio::kVeiculos{QStringLiteral("Veiculo"), QStringLiteral("Codigo_v")};
const CadastroUsado CorpoPorCriterio::kMotoristas{QStringLiteral("Motorista"), QStringLiteral("Codigo_m")};
const CadastroUsado CorpoPorCriterio::kNaturezas{QStringLiteral("Natureza"), QStringLiteral("Codigo_n")};
const CadastroUsado CorpoPorCriterio::kSecretarias{QStringLiteral("Secretaria"), QStringLiteral("Codigo secretaria")};
const CadastroUsado CorpoPorCriterio::kFornecedores{QStringLiteral("Fornecedor"), QStringLiteral("Codigo")};
const CadastroUsado CorpoPorCriterio::kViagensDeSaida{QStringLiteral("Viagem"), QStringLiteral("Numero saida")};

int CorpoPorCriterio::AbreConsulta() {
    // Built afresh every run: a criterion changed since the last run never runs on the old one.
    const CondicaoPropria propria = Condicao();
    vgQueryAtual = ComFiltro(ConsultaBase(), propria.texto, vgOrdemBase, OrdemDoUsuarioPrimeiro());
    vgRsRel = Banco().OpenRecordset(vgQueryAtual, propria.valores, engine::dbOpenDynaset);
    // Cleared only after the query has opened: if the open throws, the criterion still counts as
    // changed.
    vgMudouCriterio = false;
    // Emptied before the loads below, so that no registry row of the previous run is left to
    // answer a lookup.
    m_cadastros.Limpa();
    vgLinhas.Le(*vgRsRel);
    for (const CadastroUsado& c : CadastrosUsados())
        m_cadastros.Carrega(Banco(), c.tabela, c.campo);
    vgQReg = 0;
    return vgLinhas.Quantidade();
}

QVariantMap CorpoPorCriterio::Cadastro(const QString& tabela, const QString& campo, const QVariant& valor) {
    return m_cadastros.Le(Banco(), tabela, campo, valor);
}

} // namespace zov::reports
