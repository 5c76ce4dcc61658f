#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace zov::shell {

// One filter box of the filter row as the condition needs it.
struct CaixaFiltro {
    QString campo;  // the column's field name
    int tipo = 0;   // the column's kind (field controller's codes)
    QString texto;  // the box's text
    QVariant valor; // the box controller's Value
};

// The filter row's condition: the grid's own condition (`original`) joined (core::JuntaCondicoes) with the pieces of the boxes
// that take part, one piece per box, joined by " And ". Text
// (0) and memo (4): the field LIKE the typed text as a prefix, the text matched literally (wildcard
// characters typed by the user match themselves, apostrophes doubled); number (1, 3): equal to the
// value, left out when 0; date (2): equal to the date, left out when not a date; yes/no (5): <> 0 or
// = 0. Other kinds and empty boxes are left out. Each field name is bracketed when it needs it and
// replaced by its expression when it is an alias in sql (the window's SELECT).
// numeroPorInicio: a number box matches the numbers whose text begins with its value (the saved
// query grid: "12" finds 12, 12,5 and 120) instead of the equal number.
QString CondicaoFiltro(const QString& original, const QList<CaixaFiltro>& caixas, const QString& sql,
                       bool numeroPorInicio = false);

} // namespace zov::shell
