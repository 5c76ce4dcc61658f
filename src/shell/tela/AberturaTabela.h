#pragma once

#include <QString>

#include <functional>

namespace zov::shell {

class TelaRegistros;

// How a window's record set is to be opened, as AbreTabelaTela decides it before asking the engine.
struct PlanoAbertura {
    QString sql;          // the statement: becomes vgSQL, also when the table itself is opened
    bool dynaset = false; // open sql as a dynaset (a filter or an order is in force, or the query grid)
    QString indice;       // table-type set: the index to put in force (empty for none)
};

// What the plan needs from the order selector and the database.
struct FontesAbertura {
    // gListaIndices: the index names of the order selector, each followed by "|".
    QString listaIndices;
    // Refills the order selector (PreencheIndices) and returns the new gListaIndices. Asked only when
    // the list lacks vgIndDefault or has no item vgIndEmUso.
    std::function<QString()> preencheIndices;
    // The fields of an index as the engine gives them: names joined by ";", each preceded by "+" or
    // "-". Empty when the table has no such index.
    std::function<QString(const QString& indice)> camposDoIndice;
};

// The opening plan of janela's record set:
//  - query grid (kind 5): vgQueryAtual with its own WHERE joined with filtroInicial and
//    ultimoFiltro (core::JuntaCondicoes: "(a) And (b)", or the one that is set, trimmed) and its
//    ORDER BY replaced by "ordemInicial, ultimaOrdem" (or the one that is set, trimmed); a dynaset;
//  - other kinds: "SELECT * FROM " and the table (bracketed where needed), " WHERE " with the same
//    combination of filters, and the order: with vgIndEmUso 1 the user's order combined with the fixed
//    one; otherwise, for kinds other than 2 and vgIndEmUso above 0, the index shown at selector item
//    vgIndEmUso, as " ORDER BY [A],[B] DESC" from its fields ("+A;-B"). A dynaset when a filter or an
//    order text is set, else the table itself, with that index in force (never for kind 2).
// gListaIndices is updated in fontes when the selector was refilled.
PlanoAbertura MontaPlanoAbertura(const TelaRegistros& janela, FontesAbertura& fontes);

// " ORDER BY [A],[B] DESC" for the index fields "+A;-B"; empty for no fields.
QString OrdemDoIndice(const QString& campos);

// The caption cut at its first non-breaking space and, when filtro is set, followed by a non-breaking
// space, " - " and filtroComTit.
QString TituloComFiltro(const QString& titulo, const QString& filtro, const QString& filtroComTit);

// Opens vgTb as the plan says, puts the index in force, binds the grids and memo fields to it.
// Supplied by the layer that owns the engine; throws the engine's errors.
using AbridorTabela = std::function<void(TelaRegistros& janela, const PlanoAbertura& plano)>;

// Opens janela's record set with the user's filter and order: builds the plan, lets abridor open it,
// asks a window that stood on a record to find it again (SincronizaTabela), shows the filter in the
// caption and keeps the statement in vgSQL. gTelaPronta is false while it runs and restored at the
// end, also when abridor throws (the error goes on to the caller).
void AbreTabelaTela(TelaRegistros& janela, FontesAbertura& fontes, const AbridorTabela& abridor);

} // namespace zov::shell
