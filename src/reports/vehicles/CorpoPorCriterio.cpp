#include "reports/vehicles/CorpoPorCriterio.h"

#include "core/base/SqlTexto.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

namespace zov::reports {

int CorpoPorCriterio::AbreConsulta() {
    // Built afresh every run: a criterion changed since the last run never runs on the old one.
    const CondicaoPropria propria = Condicao();
    QString onde = propria.texto;
    if (!vgUltimoFiltro.isEmpty())
        onde = onde.isEmpty() ? vgUltimoFiltro : QStringLiteral("(%1) And (%2)").arg(onde, vgUltimoFiltro);
    QString q = ConsultaBase();
    if (!onde.isEmpty())
        q = core::TrocaClausula(q, core::ClausulaWhere, onde);
    QStringList ordem;
    for (const QString& parte : OrdemDoUsuarioPrimeiro() ? QStringList{vgUltimaOrdem, vgOrdemBase}
                                                         : QStringList{vgOrdemBase, vgUltimaOrdem})
        if (!parte.isEmpty())
            ordem << parte;
    if (!ordem.isEmpty())
        q = core::TrocaClausula(q, core::ClausulaOrderBy, ordem.join(QStringLiteral(", ")));
    vgQueryAtual = q;
    vgRsRel = Banco().OpenRecordset(q, propria.valores, engine::dbOpenDynaset);
    vgMudouCriterio = false;
    m_cadastros.clear();
    vgLinhas.Le(*vgRsRel);
    vgQReg = 0;
    return vgLinhas.Quantidade();
}

// A table is read whole at its first look-up of the run, one query rather than one per key: a
// year's statement asks the same few hundred keys thousands of times. The first row of a key wins,
// as a seek on the index finds it.
QVariantMap CorpoPorCriterio::Cadastro(const QString& tabela, const QString& campo, const QVariant& valor) {
    const QString nome = tabela + u'|' + campo;
    auto lida = m_cadastros.find(nome);
    if (lida == m_cadastros.end()) {
        lida = m_cadastros.insert(nome, {});
        auto rs = Banco().OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(tabela), engine::dbOpenSnapshot);
        const int campos = rs->Fields().Count();
        int coluna = -1;
        for (int c = 0; c < campos; ++c)
            if (rs->Fields(c).Name.compare(campo, Qt::CaseInsensitive) == 0)
                coluna = c;
        for (; coluna >= 0 && !rs->Eof(); rs->MoveNext()) {
            const QString k = rs->Fields(coluna).Value().toString().trimmed().toUpper();
            if (lida->contains(k))
                continue;
            QVariantMap linha;
            for (int c = 0; c < campos; ++c)
                linha.insert(rs->Fields(c).Name, rs->Fields(c).Value());
            lida->insert(k, linha);
        }
    }
    const QString chave = valor.toString().trimmed().toUpper();
    return chave.isEmpty() ? QVariantMap() : lida->value(chave);
}

} // namespace zov::reports
