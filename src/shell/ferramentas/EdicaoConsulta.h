#pragma once

#include <QString>

#include <optional>

// The text rules of the query builder's editing operations: how a condition and a computed column
// are written into the working SQL. Plain functions over texts; the window gathers their inputs from
// its controls.
namespace zov::shell::edicao {

// A condition to add, as the "Seleção" tab holds it.
struct Condicao {
    QString campo;      // the field's expression
    QString operador;   // "=", "<>", "LIKE", ...
    QString texto;      // the value box's text, typed or chosen
    QString letra;      // the field's type letter: "C" text, "M" memo, "D" date, other
    bool ligacao = false; // join mode: the value is another table's field from the list
    // When the value box's text is one of its items: that item's expression (empty for the
    // special items) and the type letter of its field.
    bool daLista = false;
    QString expressaoDaLista;
    QString letraDaLista;
    bool ou = false;    // OR chosen (filter mode only)
    QString textoVazio; // the empty-value item's text
    QString textoHoje;  // the today item's text
};

// The WHERE content after adding c to where: the value written by its field's kind (a typed value
// always quoted by the engine's helper, a number as a literal, an empty date as Is [Not] Null, today
// as Date()), joined with "(" when where is empty, " AND (" in join mode or with AND, or joining the
// last group's parentheses with OR. Nothing when the condition cannot be added (no field or value,
// or a join whose value is not from the list).
std::optional<QString> AcrescentaCondicao(const QString& where, const Condicao& c);

// The computed column of function item f (0 none, 1 DAY ... 9 MIN) over expression x.
QString ColunaCalculada(int f, const QString& x);

} // namespace zov::shell::edicao
