#pragma once

#include <QList>
#include <QString>

namespace zov::adapter {

// One row of a table's field mapping: a field of the new table and the source text that fills it.
struct LinhaMapa {
    QString destino; // field of the new table
    QString origem;  // a field of the old table, any other text (a constant), or empty (default)
    bool ehCampo = false; // origem names a field of the source rows
};

using MapeamentoCampos = QList<LinhaMapa>;

} // namespace zov::adapter
