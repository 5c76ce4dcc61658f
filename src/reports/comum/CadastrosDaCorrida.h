#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace zov::engine {
class Database;
}

namespace zov::reports {

// The registry rows a report run looks up by key. A table is read whole at its first look-up of the
// run, one query rather than one per key: a year's report asks the same few hundred keys thousands
// of times. Keys compare trimmed and in capitals; the first row of a key wins, as a seek on the
// index finds it. Emptied at the start of each run, so a run sees the registries as they are.
class CadastrosDaCorrida {
public:
    // The row of tabela whose campo equals valor, by field name; empty when valor is empty or
    // no row has it.
    QVariantMap Le(engine::Database& banco, const QString& tabela, const QString& campo, const QVariant& valor);
    void Limpa() { m_tabelas.clear(); }

private:
    QHash<QString, QHash<QString, QVariantMap>> m_tabelas; // by table and field, then by key
};

} // namespace zov::reports
