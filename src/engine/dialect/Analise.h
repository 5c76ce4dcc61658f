#pragma once

#include <QString>
#include <vector>

namespace zov::engine::dialect {

// What a statement is, as its parse found it (never guessed from its text).
struct Analise {
    struct Tabela {     // one reference of the outer FROM
        QString nome;   // without brackets; empty for a derived table
        QString apelido; // without brackets; empty when none
    };
    bool selecao = false; // a SELECT (not a make-table one)
    // A single SELECT without DISTINCT, GROUP BY, HAVING or UNION: each of its rows is one row of
    // its FROM, so it may be written through.
    bool linhaPorLinha = false;
    std::vector<Tabela> tabelas; // references of the outer FROM (of every part of a union)
    // The outer SELECT keeps only its first rows (TOP): which rows follows the way SQLite reads the
    // table, so its rows cannot be found again by their identities through the same statement.
    bool primeirasLinhas = false;
    // The outer SELECT as translated up to its ORDER BY, without it (and without TOP's LIMIT): the
    // same rows in no order, which SQLite counts without sorting them.
    QString semOrdem;
};

} // namespace zov::engine::dialect
