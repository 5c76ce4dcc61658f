#pragma once

// Whether a database file has the structure its schema text builds: the tables, fields and indexes
// the program reads and writes, and no SQLite object (trigger, view, table, index) it does not make.
// A file another tool changed, or one of another version of the structure, is found before the
// program takes it for one of its own (a restore, for one).

#include <QList>
#include <QString>

namespace zov::engine {
class Database;
class TableDef;
} // namespace zov::engine

namespace zov::core {

// One way a database differs from the reference built from the schema text.
struct DiferencaEstrutura {
    enum class Nivel {
        // The engine's definitions (tables, fields, indexes) differ: a database of another version of
        // the structure, which the structure adapter (ADAPTA) brings up to this one.
        Definicao,
        // The definitions agree but the SQLite objects do not: a table, field, index or relation
        // trigger missing or changed, or a trigger, view, table or index the schema does not make
        // (another tool changed the file).
        Objeto,
    };
    Nivel nivel;
    QString descricao; // Portuguese, naming the object: "falta a tabela Abastecimento"
};

// The differences of `arquivo` from `referencia` (an empty database just built from the schema
// text), definitions first, each in the order of the reference. Empty when the structure is the
// same. Throws the engine's DbError when a file cannot be read.
QList<DiferencaEstrutura> DiferencasDeEstrutura(engine::Database& arquivo, engine::Database& referencia);

// Whether two tables have the same fields in the same order, each of the same name (case
// ignored), type, size and attributes: the rule by which a table's rows go across unchanged.
bool MesmosCampos(const engine::TableDef& a, const engine::TableDef& b);

} // namespace zov::core
