#pragma once

#include <QString>
#include <QVariant>

namespace zov::engine {
class Field;
}

namespace zov::adapter {

// A value made for a field of the new database, and what was lost on the way.
struct ValorConvertido {
    QVariant valor;
    int erro = 0;   // 0: the old value is carried over exactly; else the log's error number
    QString motivo; // for the log: the field, the old value, what it became and why
};

// Turns a value of the old database (or a constant text of the mapping) into the value a field
// of the new database stores:
//  - Null: "" for text and memo (Null for a text field named Cod~lan), Null for dates and
//    pictures, False for yes/no, 0 for numbers;
//  - a constant, or a value of another type than the field's: its text, read as the field's type
//    (dates with CtoD; yes/no true when the number it begins with is not 0; numbers from the
//    number the text begins with, 0 when there is none);
//  - for a text field: an empty text becomes Null for Cod~lan, any other is cut to the field's
//    size.
// A number's text may use "," as its decimal separator with "." between groups of thousands
// ("1.234,56"), as the users type them, or "." as the decimal point ("1234.56"), as values stored
// as numbers read. Every value not carried over exactly (cut, rounded, read only in part, or not
// readable at all and so Null, 0 or False) comes back with an error number and its reason, so that
// the run logs it. A Null or a blank text loses nothing.
// Throws the engine's DbError (3349) when a number does not fit the field's type.
class ConverteValor {
public:
    // Error numbers of a value not carried over exactly (the engine's numbers for the same faults).
    static constexpr int kCortado = 3163;    // a text longer than its field
    static constexpr int kConvertido = 3421; // rounded, or not readable as the field's type

    static ValorConvertido Converte(const QVariant& valor, int tipoOrigem, bool constante,
                                    const engine::Field& destino);

    // A date from its text (dd/mm/yyyy, dd/mm/yy, or the stored yyyy-mm-dd, with an optional
    // time); Null for an empty or blank text and for one that is no date.
    static QVariant CtoD(const QString& texto);
};

} // namespace zov::adapter
