#pragma once

#include <QStringList>
#include <QVariant>

#include <vector>

namespace zov::engine {
class Database;
}

namespace zov::audit_export {

// Appends rows to one export table, column by column in the order given. A text longer than its
// column keeps its first characters, as the court's layout is as wide as the column: a 20-character
// chassis or colour of the registry goes in as 17 or 15. Throws engine::DbError.
class InsercaoTCE {
public:
    InsercaoTCE(engine::Database& db, const QString& tabela, const QStringList& colunas);

    // One value per column; an invalid QVariant stores no value.
    void Insere(std::vector<QVariant> valores);

private:
    engine::Database& m_db;
    QString m_sql;
    std::vector<int> m_larguras; // text width of each column, 0 for other kinds
};

} // namespace zov::audit_export
