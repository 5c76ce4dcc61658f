#pragma once

#include "engine/colacao/OrdemTexto.h"
#include "engine/dialect/Analise.h"

#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;

namespace zov::engine::dialect {

// kColacao, the collation every text column is declared with, is in engine/colacao/OrdemTexto.h.

// Translates one statement of the system's SQL dialect into SQLite SQL.
// Translations are cached by text, so a statement run many times is translated once.
// Throws DbError naming the construct when it cannot translate it: 3075 (syntax, wrong number of
// arguments, invalid date literal), 3085 (unknown function), 3251 (construct not supported,
// including SELECT ... INTO, which goes through criacaoDeTabela/criaTabela instead).
QString traduz(const QString& sql);

// The table references of the outer SELECT's FROM, joins included, one entry per reference (a
// table named twice, as in a self-join, appears twice), names as written without brackets. A
// derived table gives an empty entry: it is no table a record set could write to. Tables of
// subqueries (in WHERE, the select list or inside a derived table) are not listed; a union lists
// the references of all its parts; a statement with no FROM gives an empty list. Cached with
// traduz; throws like traduz, except that SELECT ... INTO is accepted.
QStringList tabelasDoFrom(const QString& sql);

// Translates a criteria expression (a WHERE condition without the keyword, as FindFirst and
// filters take it). Cached like traduz; same errors.
QString traduzExpressao(const QString& criterio);

// A translated statement or criteria: SQLite SQL whose `?` marks are the numbered parameters
// ?N (see Tradutor), their count, and what the parse found the statement to be.
struct Traducao {
    QString sql;
    int parametros = 0;
    Analise analise;
};
// traduz with the count of parameters and the analysis. Cached; throws like traduz.
Traducao traducao(const QString& sql);
// traduzExpressao with the parameters numbered from primeiroParametro on. Cached; same errors.
Traducao traducaoDaExpressao(const QString& criterio, int primeiroParametro);

// A make-table statement (SELECT ... INTO tabela FROM ...) split into the table to create and
// the translated SELECT that fills it.
struct CriacaoDeTabela {
    QString tabela;
    QString consulta;
};

// Returns the make-table parts when `sql` is a SELECT ... INTO, nothing for any other statement.
// Throws DbError like traduz when the statement cannot be translated.
std::optional<CriacaoDeTabela> criacaoDeTabela(const QString& sql);

// Creates the table with the columns of the SELECT — each keeps the declared type and collation
// of the column it comes from; a computed column gets the type of its first value — and fills
// it, inside a savepoint. Throws DbError 3010 when the table exists, DbError 3001 with SQLite's
// message when the SELECT fails (nothing is left created then).
void criaTabela(sqlite3* db, const CriacaoDeTabela& criacao);

// Registers the dialect's scalar functions, aggregates and the kColacao collation on a
// connection. Every connection the engine opens calls this once. Throws DbError if SQLite
// refuses a registration.
void registra(sqlite3* db);

} // namespace zov::engine::dialect
