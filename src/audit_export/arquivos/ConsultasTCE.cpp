#include "audit_export/arquivos/ConsultasTCE.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"

namespace zov::audit_export {

std::vector<LinhaTCE> LeLinhas(engine::Database& db, const QString& sql, const engine::Parametros& valores) {
    std::vector<LinhaTCE> linhas;
    auto rs = db.OpenRecordset(sql, valores);
    const int campos = rs->Fields().Count();
    while (!rs->Eof()) {
        LinhaTCE linha;
        for (int i = 0; i < campos; ++i)
            linha.define(rs->Fields(i).Name, rs->Fields(i).Value());
        linhas.push_back(std::move(linha));
        rs->MoveNext();
    }
    return linhas;
}

LinhaTCE PrimeiraLinha(engine::Database& db, const QString& sql, const engine::Parametros& valores) {
    auto rs = db.OpenRecordset(sql, valores);
    LinhaTCE linha;
    if (!rs->Eof())
        for (int i = 0; i < rs->Fields().Count(); ++i)
            linha.define(rs->Fields(i).Name, rs->Fields(i).Value());
    return linha;
}

void ContagemTCE::avanca() {
    ++m_feitos;
    if (!m_progresso || m_total == 0)
        return;
    const int percentual = static_cast<int>(m_feitos * 100 / m_total);
    // The label only changes with the percentage: repainting it for every record of a big month
    // would cost more than the record itself.
    if (percentual == m_ultimo)
        return;
    m_ultimo = percentual;
    m_progresso(m_prefixo + QString::number(percentual) + u'%', percentual);
}

} // namespace zov::audit_export
