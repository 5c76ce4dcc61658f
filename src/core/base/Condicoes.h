#pragma once

#include <QString>

// How a row set's own condition and the user's filter make one WHERE condition. Every place that
// narrows rows by a filter (report bodies, browse grids, saved queries, look-up lists) joins
// through here, so that a filter holding an OR never loosens the condition it is joined to.
namespace zov::core {

// "(" condicao ") And (" filtro ")": each side keeps its own meaning whatever it holds. A blank
// side gives the other alone, trimmed; a filter equal to the condition gives it once.
QString JuntaCondicoes(const QString& condicao, const QString& filtro);

// sql with its own WHERE condition joined with filtro (JuntaCondicoes); sql unchanged when filtro
// is blank.
QString AplicaFiltro(const QString& sql, const QString& filtro);

} // namespace zov::core
