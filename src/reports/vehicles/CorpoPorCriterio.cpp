/*
 * Builds a statement from the base query, the run's own condition, the user's filter and the two
 * sort orders, then loads its rows into vgLinhas and returns their count.
 */
#include "reports/vehicles/CorpoPorCriterio.h"

#include "core/base/Condicoes.h"
#include "core/base/SqlTexto.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

namespace zov::reports {

int CorpoPorCriterio::AbreConsulta() {
    // Built afresh every run: a criterion changed since the last run never runs on the old one.
    const CondicaoPropria propria = Condicao();
    // Only the values of propria are bound when the query opens, so vgUltimoFiltro must carry its
    // literals in its text.
    const QString onde = core::JuntaCondicoes(propria.texto, vgUltimoFiltro);
    QString q = ConsultaBase();
    if (!onde.isEmpty())
        q = core::TrocaClausula(q, core::ClausulaWhere, onde);
    QStringList ordem;
    // The first order leads and the other breaks its ties: base "Placa" and user "Ano" give
    // "Placa, Ano", or "Ano, Placa" when the user's comes first.
    for (const QString& parte : OrdemDoUsuarioPrimeiro() ? QStringList{vgUltimaOrdem, vgOrdemBase}
                                                         : QStringList{vgOrdemBase, vgUltimaOrdem})
        if (!parte.isEmpty())
            ordem << parte;
    if (!ordem.isEmpty())
        q = core::TrocaClausula(q, core::ClausulaOrderBy, ordem.join(QStringLiteral(", ")));
    vgQueryAtual = q;
    vgRsRel = Banco().OpenRecordset(q, propria.valores, engine::dbOpenDynaset);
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
