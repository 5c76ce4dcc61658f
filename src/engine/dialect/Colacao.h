#pragma once

#include "engine/colacao/OrdemTexto.h"

struct sqlite3;

namespace zov::engine::dialect {

// Registers kColacao (the order of engine/colacao/OrdemTexto.h) on the connection. Throws
// DbError if SQLite refuses it.
void registraColacao(sqlite3* db);

} // namespace zov::engine::dialect
