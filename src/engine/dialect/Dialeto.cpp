#include "engine/dialect/Dialeto.h"

#include <sqlite3.h>

namespace zov::engine::dialect {

QString traduz(const QString& sql) { return sql; }

void registra(sqlite3*) {}

} // namespace zov::engine::dialect
