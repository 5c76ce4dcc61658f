/*
 * Turns query results into rows held in memory, so callers can go on without the record set.
 * LeLinhas and PrimeiraLinha run the query; a result's column names are indexed once and shared by
 * its rows, while each row owns its values. A lookup goes from name to position to value. Apart
 * from this, ContagemTCE limits how often a loop reports its progress.
 */
#include "audit_export/arquivos/ConsultasTCE.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"

namespace zov::audit_export {

namespace {

// Has static lifetime because the lookups return references: a miss must refer to something that
// outlives the call.
const QVariant kSemValor;

std::shared_ptr<const ColunasTCE> ColunasDe(engine::Recordset& rs) {
    QStringList nomes;
    for (int i = 0; i < rs.Fields().Count(); ++i)
        nomes << rs.Fields(i).Name;
    return std::make_shared<const ColunasTCE>(nomes);
}

std::vector<QVariant> ValoresDe(engine::Recordset& rs, int campos) {
    std::vector<QVariant> valores;
    valores.reserve(size_t(campos));
    for (int i = 0; i < campos; ++i)
        valores.push_back(rs.Fields(i).Value());
    return valores;
}

} // namespace

ColunasTCE::ColunasTCE(const QStringList& nomes) : m_quantas(int(nomes.size())) {
    for (int i = 0; i < nomes.size(); ++i)
        m_minusculas.insert(nomes[i].toLower(), i);
    // Takes the position from the lowercase index, so both indexes agree on names that differ only
    // in case: with "Nome" and "NOME" the later insert wins and both give 1.
    for (const QString& nome : nomes)
        m_exatas.insert(nome, m_minusculas.value(nome.toLower()));
}

int ColunasTCE::posicao(const QString& nome) const {
    const auto exata = m_exatas.constFind(nome);
    if (exata != m_exatas.cend())
        return *exata;
    return m_minusculas.value(nome.toLower(), -1);
}

const QVariant& LinhaTCE::operator[](const QString& campo) const {
    return m_colunas ? valor(m_colunas->posicao(campo)) : kSemValor;
}

const QVariant& LinhaTCE::valor(int posicao) const {
    return posicao < 0 || size_t(posicao) >= m_valores.size() ? kSemValor : m_valores[size_t(posicao)];
}

std::vector<LinhaTCE> LinhasDe(engine::Recordset& rs) {
    std::vector<LinhaTCE> linhas;
    const auto colunas = ColunasDe(rs);
    const int campos = colunas->quantas();
    while (!rs.Eof()) {
        linhas.emplace_back(colunas, ValoresDe(rs, campos));
        rs.MoveNext();
    }
    return linhas;
}

std::vector<LinhaTCE> LeLinhas(engine::Database& db, const QString& sql, const engine::Parametros& valores) {
    return LinhasDe(*db.OpenRecordset(sql, valores));
}

LinhaTCE PrimeiraLinha(engine::Database& db, const QString& sql, const engine::Parametros& valores) {
    auto rs = db.OpenRecordset(sql, valores);
    if (rs->Eof())
        return {};
    const auto colunas = ColunasDe(*rs);
    return {colunas, ValoresDe(*rs, colunas->quantas())};
}

void ContagemTCE::avanca() {
    ++m_feitos;
    if (!m_progresso || m_total == 0)
        return;
    // Integer division rounds down: of 300 records the first gives 0, reported because m_ultimo
    // starts at -1, and the third gives 1.
    const int percentual = static_cast<int>(m_feitos * 100 / m_total);
    // The label only changes with the percentage: repainting it for every record of a big month
    // would cost more than the record itself.
    if (percentual == m_ultimo)
        return;
    m_ultimo = percentual;
    m_progresso(m_prefixo + QString::number(percentual) + u'%', percentual);
}

} // namespace zov::audit_export
