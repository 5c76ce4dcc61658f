#pragma once

#include "engine/Colecao.h"
#include "engine/Field.h"

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace zov::engine {

class Database;
class TableDef;
namespace dialect {
struct Analise;
}

// What the columns of a prepared SELECT are, as the engine's record sets show them.
struct ColunasConsulta {
    // Named as the statement names them (a repeated name is qualified by its table, a nameless one
    // is ExprN) and typed from the table column each comes from; a computed column has type 0.
    Colecao<Field> campos;
    QString base;          // the table of the first column that comes from a table; empty when none
    bool umaTabela = true; // every column that comes from a table comes from base
};
ColunasConsulta descreveColunas(Database& db, sqlite3_stmt* st);

// The statement `traduzido` (a translated row-by-row SELECT) with the rowid of `tabela` as its
// first column, zov_rowid; empty when a row of the statement is not a row of that table alone.
QString selecaoComRowid(const QString& traduzido, const dialect::Analise& analise, const TableDef& tabela);

// The engine type a computed column takes from a stored value's storage class (0 for Null).
int tipoDoArmazenado(const QVariant& armazenado);

} // namespace zov::engine
