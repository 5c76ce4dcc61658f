#include "reports/comum/CorpoPorCriterio.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

namespace zov::reports {

int CorpoPorCriterio::AbreConsulta() {
    // Built afresh every run: a criterion changed since the last run never runs on the old one.
    const CondicaoPropria propria = Condicao();
    vgQueryAtual = ComFiltro(ConsultaBase(), propria.texto, vgOrdemBase, OrdemDoUsuarioPrimeiro());
    vgRsRel = Banco().OpenRecordset(vgQueryAtual, propria.valores, engine::dbOpenDynaset);
    vgMudouCriterio = false;
    m_cadastros.Limpa();
    vgLinhas.Le(*vgRsRel);
    vgQReg = 0;
    return vgLinhas.Quantidade();
}

QVariantMap CorpoPorCriterio::Cadastro(const QString& tabela, const QString& campo, const QVariant& valor) {
    return m_cadastros.Le(Banco(), tabela, campo, valor);
}

} // namespace zov::reports
