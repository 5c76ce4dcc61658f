#pragma once

#include <QString>
#include <optional>

struct sqlite3_value;

namespace zov::engine::dialect {

// Format(valor, formato) as the engine's expression service gives it on a Brazilian
// workstation: "," decimal, "." thousands, dd/mm/yyyy, Portuguese month and day names.
// Date formats ("dd/mm/yyyy", "yyyy/mm", "mm/yyyy", "hh:nn", "mmmm", named "Short Date" ...),
// number formats ("#,##0.00", "0000", "0.0%", sections "pos;neg;zero") and ">", "<", "@".
// A value that does not fit the format comes back as its text. Null gives nothing.
std::optional<QString> formata(sqlite3_value* valor, const QString& formato);

} // namespace zov::engine::dialect
