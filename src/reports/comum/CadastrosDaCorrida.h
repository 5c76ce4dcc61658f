#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace zov::engine {
class Database;
class Recordset;
}

namespace zov::reports {

// A registry a report run looks up: its table and the field of its key.
struct CadastroUsado {
    QString tabela, campo;
};

// The registry rows a report run looks up by key. A table is read whole, one query rather than one
// per key: a year's report asks the same few hundred keys thousands of times. The registries a run
// uses are read when it opens (Carrega), in the opening's one state of the file: a page laid out
// later reads nothing. Keys compare trimmed and in capitals; the first row of a key wins, as a seek
// on the index finds it. Emptied at the start of each run, so a run sees the registries as they are.
// A row is kept as its values alone and turned into a map of fields the first time its key is
// asked: a run asks few of the rows it reads (one service order, one vehicle), and a map per row
// read cost more than the report's own statements. The maps made are kept for the keys asked again
// (a vehicle on every page), at most kPedidasGuardadas per table: a report that asks a new key on
// each record (a return's trip out) would otherwise hold one map per record it has laid out, and
// a preview paged to its last page would keep growing.
class CadastrosDaCorrida {
public:
    static constexpr int kPedidasGuardadas = 256;

    // Reads tabela whole, keyed by campo.
    void Carrega(engine::Database& banco, const QString& tabela, const QString& campo);
    // Takes tabela, keyed by campo, from the rows of rs (every field of the table, as a stage of a
    // staged reading read them in the run's state of the file).
    void Carrega(engine::Recordset& rs, const QString& tabela, const QString& campo);
    // The row of tabela whose campo equals valor, by field name; empty when valor is empty or
    // no row has it. A table not read yet is read now (outside a report's pages only).
    QVariantMap Le(engine::Database& banco, const QString& tabela, const QString& campo, const QVariant& valor);
    void Limpa() { m_tabelas.clear(); }
    // The maps kept for the keys of tabela asked so far (at most kPedidasGuardadas).
    int Guardadas(const QString& tabela, const QString& campo) const {
        return int(m_tabelas.value(tabela + u'|' + campo).pedidas.size());
    }

private:
    struct Tabela {
        QStringList campos;                  // the names of the row's values, in order
        QHash<QString, QVariantList> linhas; // by key
        QHash<QString, QVariantMap> pedidas; // the rows asked for so far, by key
    };
    QHash<QString, Tabela> m_tabelas; // by table and field
};

} // namespace zov::reports
