/*
 * Copies a record set into memory and then serves its values by row index and field name. Le must
 * come first, since it alone builds the column index that Valor searches; Acrescenta only appends
 * rows.
 */
#include "output/LinhasRelatorio.h"

#include "engine/Field.h"
#include "engine/Recordset.h"


namespace zov::output {

void LinhasRelatorio::Le(engine::Recordset& rs) {
    m_colunas.clear();
    m_linhas.clear();
    const int n = rs.Fields().Count();
    for (int i = 0; i < n; ++i)
        m_colunas.insert(rs.Fields(i).Name.toLower(), i);
    // An empty set still leaves its columns known, with no rows.
    if (rs.Bof() && rs.Eof())
        return;
    rs.MoveFirst();
    Acrescenta(rs, 0);
}

void LinhasRelatorio::Acrescenta(engine::Recordset& rs, int pular) {
    const int n = rs.Fields().Count();
    for (int r = 0; !rs.Eof(); ++r, rs.MoveNext()) {
        // Skipped rows are counted from where rs stands, as nothing rewinds it here.
        if (r < pular)
            continue;
        QVariantList linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i)
            linha << rs.Fields(i).Value();
        m_linhas.push_back(std::move(linha));
    }
}

QVariant LinhasRelatorio::Valor(int linha, const QString& campo) const {
    const auto it = m_colunas.constFind(campo.toLower());
    if (it == m_colunas.cend() || linha < 0 || linha >= Quantidade())
        return {};
    return m_linhas[size_t(linha)].value(*it);
}

} // namespace zov::output
