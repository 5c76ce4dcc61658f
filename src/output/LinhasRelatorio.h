#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

namespace zov::engine {
class Recordset;
}

namespace zov::output {

// The rows of a report's record set read once at the start of a run, so that the page frame can
// begin a page at any row (a page's bookmark is its first row's index).
class LinhasRelatorio {
public:
    // Reads every row from the first one; the record set is left past its last row.
    void Le(engine::Recordset& rs);
    // Adds the rows of rs (of the same columns) from its row pular on: a later stage of a staged
    // reading, which reads again the rows an earlier stage gave.
    void Acrescenta(engine::Recordset& rs, int pular);
    int Quantidade() const { return int(m_linhas.size()); }
    // Field by name, case-insensitive; null for an unknown field.
    QVariant Valor(int linha, const QString& campo) const;

private:
    QHash<QString, int> m_colunas;
    std::vector<QVariantList> m_linhas;
};

} // namespace zov::output
