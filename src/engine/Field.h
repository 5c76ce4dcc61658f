#pragma once

#include "engine/Tipos.h"

#include <QString>
#include <QVariant>

namespace zov::engine {

class Recordset;

// A field: its definition (in a TableDef, Index or Relation) and, inside a Recordset, the value
// of that field in the current record. Null is an invalid QVariant, distinct from an empty text.
class Field {
public:
    Field() = default;
    // A size of 0 for a fixed-size type takes the type's own size (1, 2, 4 or 8 bytes).
    Field(QString nome, int tipo, int tamanho = 0);

    QString Name;
    int Type = dbText;
    int Size = 0;
    long Attributes = 0;
    QString DefaultValue; // an expression text, as the engine keeps it: "0", "False", """"
    bool Required = false;
    bool AllowZeroLength = false;
    int OrdinalPosition = 0;
    QString SourceTable; // the table and field a record set's field comes from, when known
    QString SourceField;
    QString ForeignName; // in a Relation: the matching field of the foreign table

    // Value in the record set's current record (or its edit buffer while AddNew/Edit is pending).
    // Throws DbError 3021 without a current record, 3167 on a deleted record.
    QVariant Value() const;
    // Throws DbError 3020 outside AddNew/Edit, 3163 for a text longer than Size,
    // 3421 for a value that cannot become the field's type, 3027 on a read-only record set.
    void setValue(const QVariant& valor);
    // The value as read when Edit began (during Edit), else the current value.
    QVariant OriginalValue() const;
    // The value as the file holds it (a text, whole or real number, or bytes), before it is made
    // the field's type: a text kept in a numeric field stays that text. Throws as Value().
    QVariant StoredValue() const;

private:
    friend class Recordset;
    Recordset* dono_ = nullptr;
    int coluna_ = -1;
};

// Natural size in bytes of a fixed-size type; 0 for text, memo and long binary.
int tamanhoDoTipo(int tipo);

// A value beyond what the field's type holds (a stored currency past the fixed-point range, say)
// is the engine's numeric overflow, not a failure of the program: throws DbError 3349 for the
// field named `campo`.
[[noreturn]] void estouroNumerico(const QString& campo);

} // namespace zov::engine
