#pragma once

#include <QList>
#include <QString>

namespace zov::adapter {

// One row of a table's field mapping: a field of the new table and the source text that fills it.
struct LinhaMapa {
    QString destino; // field of the new table
    QString origem;  // a field of the old table, any other text (a constant), or empty (default)
    bool ehCampo = false; // origem names a field of the source rows
    QString tipoDestino;  // the new field's type in the schema text's words ("TEXTO 40")
};

using MapeamentoCampos = QList<LinhaMapa>;

// A field of the old table and its type in the schema text's words.
struct CampoAnterior {
    QString nome;
    QString tipo;
};

using CamposAnteriores = QList<CampoAnterior>;

} // namespace zov::adapter
