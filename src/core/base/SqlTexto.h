#pragma once

#include <QString>

#include <array>

// SQL statements handled as text, without asking the database engine. A clause keyword counts only
// outside parentheses, square brackets and quoted literals ('...' or "...").
namespace zov::core {

// Index of each clause in gClausulasSQL.
enum ClausulaSQL {
    ClausulaSelect = 0,
    ClausulaFrom = 1,
    ClausulaWhere = 2,
    ClausulaGroupBy = 3,
    ClausulaHaving = 4,
    ClausulaOrderBy = 5,
};

// " SELECT ", " FROM ", " WHERE ", " GROUP BY ", " HAVING ", " ORDER BY ": one blank before and after.
extern const std::array<QString, 6> gClausulasSQL;

// The text of one clause without its keyword, trimmed; line breaks, tabs and runs of blanks outside
// quoted literals are reduced. A missing clause gives the empty text, except FROM, which gives sql itself
// when it is not empty (a bare table name is its own FROM clause). semTop drops a leading
// "TOP n [PERCENT]" from the SELECT clause, leaving the plain field list.
QString ExtraiClausula(const QString& sql, int clausula, bool semTop = false);

// The statement rebuilt from its clauses, one per line ending in CR LF, with clause replaced by
// novoTexto (trimmed); an empty novoTexto removes the clause. A "TOP n [PERCENT]" prefix of the SELECT
// list is kept unless the SELECT clause itself is replaced.
QString TrocaClausula(const QString& sql, int clausula, const QString& novoTexto);

// The identifier with square brackets where the engine needs them (a blank, "/", "-" or "~"; a "."
// when nomeInteiro). A name already beginning with "[" or ending with "]" is unchanged. With
// nomeInteiro false a qualified name gets brackets on each part that needs them:
// "Tab X.Campo Y" gives "[Tab X].[Campo Y]".
QString ColchetaNome(const QString& nome, bool nomeInteiro);

// Position of palavra as a whole word in texto, ignoring case; 0 when absent or palavra is empty.
// A word character is "/", a digit, a capital letter, "[", "\", "]", "^", "_" or "`"; the neighbour
// on a side where palavra has a "," is not tested. foraColchetes refuses occurrences inside square
// brackets or quoted literals.
int PosicaoPalavra(const QString& texto, const QString& palavra, bool foraColchetes);

// The expression with every alias of the SELECT list of sql ("expr AS alias" or "alias = expr")
// replaced by the expression it stands for, and a bare field name replaced by its qualified name in the
// list ("NOME" by "V.NOME"). An alias is never replaced again inside its own replacement, so an alias
// whose expression names the alias itself ("V.NOME AS NOME") is replaced once and the walk ends.
QString TrocaApelidos(const QString& expressao, const QString& sql);

} // namespace zov::core
