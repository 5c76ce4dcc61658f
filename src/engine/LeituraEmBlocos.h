#pragma once

#include "engine/ConsultaPaginada.h"
#include "engine/Parametros.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace zov::engine {

class Database;

// A SELECT of the system's dialect read from its first row to its last a block of rows at a time,
// for a report that lays out thousands of rows page by page: opening reads only the identities of
// the rows (see ConsultaPaginada), so the first page needs the first block alone, and only one
// block of values is held at a time, however many rows the statement gives. A statement whose rows
// are no one table's rows is read whole at opening as a snapshot instead. Never writes.
class LeituraEmBlocos {
public:
    // Throws DbError: the translator's, 3061 for values that differ in number from the `?` marks,
    // SQLite's (a missing table or column).
    LeituraEmBlocos(Database& db, const QString& sql, const Parametros& valores, int linhasPorBloco);
    ~LeituraEmBlocos();
    LeituraEmBlocos(const LeituraEmBlocos&) = delete;
    LeituraEmBlocos& operator=(const LeituraEmBlocos&) = delete;

    int Linhas() const;
    // The position of a column by its name (as a record set over the statement names it); -1 when
    // the statement has none such.
    int Coluna(const QString& nome) const;
    // Row i's values in column order, typed as Field::Value gives them; empty for a row deleted
    // since opening (a report skips it: no line and no part in its totals). Reads the block that
    // holds i when it is not the one held.
    // Throws DbError: SQLite's (a file another station keeps busy).
    const std::vector<QVariant>& Linha(int i);

private:
    Database& db_;
    int linhasPorBloco_;
    ConsultaPaginada paginada_;
    int primeira_ = -1; // the first row of the block held; -1: none
    int linhas_ = 0;
    std::vector<QString> nomes_;
    std::vector<std::vector<QVariant>> bloco_;
};

} // namespace zov::engine
