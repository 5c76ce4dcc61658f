#pragma once

#include "engine/Field.h"
#include "engine/Recordset.h"

#include <QString>

namespace zov::reports {

// The named field of the record set's current row as text (a null field: empty).
inline QString TextoDoCampo(engine::Recordset& rs, const char* nome) {
    return rs.Fields(QString::fromUtf8(nome)).Value().toString();
}

} // namespace zov::reports
