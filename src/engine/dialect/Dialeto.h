#pragma once

#include <QString>

struct sqlite3;

namespace zov::engine::dialect {

// Name of the collation that every text column is declared with: case-insensitive, Portuguese
// order (accented letters right after their base letter).
inline constexpr const char* kColacao = "PTBR";

// Translates one statement of the system's SQL dialect into SQLite SQL.
// Translations are cached by text, so a statement run many times is translated once.
// Throws DbError (3075 and kin) naming the construct when it cannot translate it.
QString traduz(const QString& sql);

// Registers the dialect's scalar functions, aggregates and the kColacao collation on a
// connection. Every connection the engine opens calls this once.
void registra(sqlite3* db);

} // namespace zov::engine::dialect
