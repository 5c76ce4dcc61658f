#pragma once

#include <QVariant>

namespace zov::engine {
class Field;
}

namespace zov::adapter {

// Turns a value of the old database (or a constant text of the mapping) into the value a field
// of the new database stores:
//  - Null: "" for text and memo (Null for a text field named Cod~lan), Null for dates and
//    pictures, False for yes/no, 0 for numbers;
//  - a constant, or a value of another type than the field's: its text, read as the field's type
//    (dates with CtoD; yes/no true when the number it begins with is not 0; numbers from the
//    number the text begins with, "." as the decimal point, 0 when there is none);
//  - for a text field: an empty text becomes Null for Cod~lan, any other is cut to the field's
//    size (without an error).
// Throws the engine's DbError (3349) when a number does not fit the field's type.
class ConverteValor {
public:
    static QVariant Converte(const QVariant& valor, int tipoOrigem, bool constante, const engine::Field& destino);

    // A date from its text (dd/mm/yyyy, dd/mm/yy, or the stored yyyy-mm-dd, with an optional
    // time); Null for an empty or blank text and for one that is no date.
    static QVariant CtoD(const QString& texto);
};

} // namespace zov::adapter
