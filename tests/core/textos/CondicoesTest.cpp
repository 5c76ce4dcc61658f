/*
 * Checks how a user filter is joined to an existing condition, and to the WHERE clause of a whole
 * statement. JuntaCondicoes is tested on bare conditions. AplicaFiltro is tested on statements,
 * and its result is taken apart again with ExtraiClausula, so the second test leans on the clause
 * parser too. Parentheses appear when two different sides are joined; a lone side stays bare.
 */
#include "core/base/Condicoes.h"
#include "core/base/SqlTexto.h"

#include <gtest/gtest.h>

using namespace zov::core;

// Sides count as trimmed: "  " with " Placa = 'X' " gives Placa = 'X', with no And and no
// parentheses. Two empty sides give an empty string.
TEST(JuntaCondicoes, Tabela) {
    const struct {
        const char* condicao;
        const char* filtro;
        const char* esperado;
    } casos[] = {
        {"[Data] >= #01/01/2026#", "Placa = 'X'", "([Data] >= #01/01/2026#) And (Placa = 'X')"},
        // an OR on either side stays inside its own parentheses
        {"[Data] >= #01/01/2026# AND [Data] <= #01/31/2026#", "Placa = 'X' OR Placa = 'Y'",
         "([Data] >= #01/01/2026# AND [Data] <= #01/31/2026#) And (Placa = 'X' OR Placa = 'Y')"},
        {"Tipo = 1 OR Tipo = 3", "Ativo = True", "(Tipo = 1 OR Tipo = 3) And (Ativo = True)"},
        {"", "Placa = 'X' OR Placa = 'Y'", "Placa = 'X' OR Placa = 'Y'"},
        {"Placa = 'X'", "", "Placa = 'X'"},
        {"  ", " Placa = 'X' ", "Placa = 'X'"},
        {" Placa = 'X' ", "\t", "Placa = 'X'"},
        {"", "", ""},
        // the filter is the condition itself: once
        {"Ativo = True", " Ativo = True", "Ativo = True"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.condicao) + " | " + c.filtro);
        EXPECT_EQ(JuntaCondicoes(QString::fromUtf8(c.condicao), QString::fromUtf8(c.filtro)), QString::fromUtf8(c.esperado));
    }
}

TEST(AplicaFiltro, JuntaAoWhereDaConsulta) {
    const struct {
        const char* sql;
        const char* filtro;
        const char* onde;  // the WHERE condition after
        const char* ordem; // the ORDER BY after
    } casos[] = {
        {"SELECT * FROM T", "A = 1 OR A = 2", "A = 1 OR A = 2", ""},
        {"SELECT * FROM T WHERE D >= ? ORDER BY D", "A = 1 OR A = 2", "(D >= ?) And (A = 1 OR A = 2)", "D"},
        // a WHERE inside a sub-query is not the statement's own
        {"SELECT * FROM T WHERE C IN (SELECT C FROM U WHERE X = 1)", "A = 1",
         "(C IN (SELECT C FROM U WHERE X = 1)) And (A = 1)", ""},
        {"SELECT * FROM T WHERE D >= ?", "  ", "D >= ?", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        // The result is cut into clauses again instead of compared as text, so line breaks or
        // spacing from a rebuild do not matter here.
        const QString sql = AplicaFiltro(QString::fromUtf8(c.sql), QString::fromUtf8(c.filtro));
        EXPECT_EQ(ExtraiClausula(sql, ClausulaWhere), QString::fromUtf8(c.onde));
        EXPECT_EQ(ExtraiClausula(sql, ClausulaOrderBy), QString::fromUtf8(c.ordem));
        // Every row selects from T, so a filter that spills into FROM, or the sub-query's U taken
        // for it, fails here.
        EXPECT_EQ(ExtraiClausula(sql, ClausulaFrom), QStringLiteral("T"));
    }
    // no filter: the statement's text as it was
    EXPECT_EQ(AplicaFiltro(QStringLiteral("SELECT * FROM T WHERE D >= ?"), {}), QStringLiteral("SELECT * FROM T WHERE D >= ?"));
}
