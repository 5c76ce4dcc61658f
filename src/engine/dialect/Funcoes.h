#pragma once

struct sqlite3;

namespace zov::engine::dialect {

// Registers the zov_* scalar functions and aggregates the translator calls. Throws DbError if
// SQLite refuses one.
void registraFuncoes(sqlite3* db);

} // namespace zov::engine::dialect
