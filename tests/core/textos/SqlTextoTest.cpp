/*
 * Checks the text tools that take SQL apart and put it together again: finding a word, taking out
 * or replacing a clause, putting names in brackets and replacing aliases by their expressions.
 * They work on text alone, with no database. One concern runs through the tables: words inside
 * brackets, apostrophes or a sub-query must not be taken for the statement's own keywords.
 */
#include "core/base/SqlTexto.h"

#include <gtest/gtest.h>

using namespace zov::core;

namespace {

// The inner SELECT has a FROM and a WHERE of its own, so a search that ignored parentheses would
// cut the outer clauses in the wrong place.
const char* const kComSubSelect = "SELECT V.PLACA, V.MARCA FROM VEICULOS V WHERE V.CODIGO IN "
                                  "(SELECT CODIGO FROM ABAST WHERE LITROS > 10) ORDER BY V.PLACA";

} // namespace

// The clause comes back without its keyword and with its spacing tidied: line breaks become blanks
// and "A , B" becomes "A, B", while text between apostrophes stays untouched. A bare table name
// counts as the FROM clause. A missing clause gives an empty string.
TEST(ExtraiClausula, Tabela) {
    const struct {
        const char* sql;
        int clausula;
        // Drops TOP from the SELECT list, with its number and an optional PERCENT, in either case
        // of letters.
        bool semTop;
        const char* esperado;
    } casos[] = {
        {kComSubSelect, ClausulaWhere, false, "V.CODIGO IN (SELECT CODIGO FROM ABAST WHERE LITROS > 10)"},
        {kComSubSelect, ClausulaFrom, false, "VEICULOS V"},
        {kComSubSelect, ClausulaOrderBy, false, "V.PLACA"},
        {kComSubSelect, ClausulaGroupBy, false, ""},
        {"VEICULOS", ClausulaFrom, false, "VEICULOS"},
        {"VEICULOS", ClausulaWhere, false, ""},
        {"SELECT A,\r\n  B\r\nFROM T\r\nORDER BY\r\nA , B", ClausulaOrderBy, false, "A, B"},
        {"SELECT A,\r\n  B\r\nFROM T\r\nORDER BY\r\nA , B", ClausulaFrom, false, "T"},
        {"SELECT [ORDER BY] FROM [T WHERE] WHERE X=1", ClausulaSelect, false, "[ORDER BY]"},
        {"SELECT [ORDER BY] FROM [T WHERE] WHERE X=1", ClausulaFrom, false, "[T WHERE]"},
        {"SELECT A FROM T WHERE NOME = 'X FROM  Y (' ORDER BY A", ClausulaWhere, false,
         "NOME = 'X FROM  Y ('"},
        {"SELECT A FROM T WHERE NOME = 'X FROM  Y (' ORDER BY A", ClausulaOrderBy, false, "A"},
        {"select a from t group by a having count(*) > 1", ClausulaHaving, false, "count(*) > 1"},
        {"SELECT TOP 5 A, B FROM T", ClausulaSelect, true, "A, B"},
        {"SELECT TOP 5 A, B FROM T", ClausulaSelect, false, "TOP 5 A, B"},
        {"SELECT top 10  percent A FROM T", ClausulaSelect, true, "A"},
        // a tab separates words as a blank does; inside a value it stays
        {"SELECT\tA FROM\tT WHERE\tX = '\t'", ClausulaSelect, false, "A"},
        {"SELECT\tA FROM\tT WHERE\tX = '\t'", ClausulaFrom, false, "T"},
        {"SELECT\tA FROM\tT WHERE\tX = '\t'", ClausulaWhere, false, "X = '\t'"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ExtraiClausula(c.sql, c.clausula, c.semTop), QString::fromUtf8(c.esperado))
            << c.sql << " #" << c.clausula;
}

// The statement is rebuilt with each clause on its own line, ended by CR LF, the last one too. A
// new clause goes to its proper place: WHERE lands before an ORDER BY already there. An empty text
// removes the clause. TOP survives a change to another clause, but a new SELECT list replaces it,
// so TOP 5 A with B gives just B. A bare table name gains its FROM.
TEST(TrocaClausula, Tabela) {
    const struct {
        const char* sql;
        int clausula;
        const char* novo;
        const char* esperado;
    } casos[] = {
        {"SELECT TOP 5 A, B FROM T ORDER BY A", ClausulaWhere, " B > 1 ",
         "SELECT TOP 5 A, B\r\nFROM T\r\nWHERE B > 1\r\nORDER BY A\r\n"},
        {"SELECT TOP 10 PERCENT A FROM T", ClausulaOrderBy, "A",
         "SELECT TOP 10 PERCENT A\r\nFROM T\r\nORDER BY A\r\n"},
        {"SELECT A FROM T WHERE X=1 ORDER BY A", ClausulaWhere, "", "SELECT A\r\nFROM T\r\nORDER BY A\r\n"},
        {"SELECT TOP 5 A FROM T", ClausulaSelect, "B", "SELECT B\r\nFROM T\r\n"},
        {"VEICULOS", ClausulaWhere, "X=1", "FROM VEICULOS\r\nWHERE X=1\r\n"},
        {kComSubSelect, ClausulaOrderBy, "V.MARCA",
         "SELECT V.PLACA, V.MARCA\r\nFROM VEICULOS V\r\n"
         "WHERE V.CODIGO IN (SELECT CODIGO FROM ABAST WHERE LITROS > 10)\r\nORDER BY V.MARCA\r\n"},
        // values between apostrophes keep their blanks and commas
        {"SELECT A FROM T WHERE NOME = 'A  ,B'", ClausulaOrderBy, "A",
         "SELECT A\r\nFROM T\r\nWHERE NOME = 'A  ,B'\r\nORDER BY A\r\n"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TrocaClausula(c.sql, c.clausula, c.novo), QString::fromUtf8(c.esperado))
            << c.sql << " #" << c.clausula;
}

// Brackets go on where a character calls for them, such as a blank, hyphen, slash or tilde; plain
// and already bracketed names stay as they are.
TEST(ColchetaNome, Tabela) {
    const struct {
        const char* nome;
        // When true the dot is part of the name and needs brackets itself, so T.CAMPO becomes
        // [T.CAMPO]. When false each part between dots is judged alone, so T.A-B becomes T.[A-B].
        bool inteiro;
        const char* esperado;
    } casos[] = {
        {"Nome Campo", true, "[Nome Campo]"},
        {"Nome Campo", false, "[Nome Campo]"},
        {"Tab X.Campo Y", false, "[Tab X].[Campo Y]"},
        {"Tab X.Campo Y", true, "[Tab X.Campo Y]"},
        {"T.A-B", false, "T.[A-B]"},
        {"T.CAMPO", false, "T.CAMPO"},
        {"T.CAMPO", true, "[T.CAMPO]"},
        {"CAMPO", true, "CAMPO"},
        {"A/B~C", false, "[A/B~C]"},
        {"[Ja Tem]", true, "[Ja Tem]"},
        {"", false, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ColchetaNome(c.nome, c.inteiro), QString::fromUtf8(c.esperado)) << c.nome;
}

// Positions count from 1 and 0 means not found. In the first row the bracketed ORDER at 9 is
// passed over and the real one found at 23. Digits and the underscore belong to a word, so CODIGO
// is not found in 2CODIGO or CODIGO_V, but a dot ends one. An empty word is never found.
TEST(PosicaoPalavra, Tabela) {
    const struct {
        const char* texto;
        const char* palavra;
        // Skips text between apostrophes as well as between brackets: 'CODIGO' is found at 9 when
        // this is false and not at all when it is true.
        bool foraColchetes;
        int esperado;
    } casos[] = {
        {"SELECT [ORDER] FROM T ORDER BY X", "order", true, 23},
        {"[A ORDER]", "ORDER", true, 0},
        {"[A ORDER] ORDER", "ORDER", true, 11},
        {"[A ORDER X]", "ORDER", false, 4},
        {"[A ORDER]", "ORDER", false, 0}, // "]" is a word character
        {"CODIGO_V = 1", "CODIGO", false, 0},
        {"CODIGO_V = 1 AND codigo = 2", "CODIGO", false, 18},
        {"2CODIGO", "CODIGO", false, 0},
        {"T.CODIGO", "CODIGO", false, 3},
        {"NOME = 'CODIGO'", "CODIGO", true, 0},
        {"NOME = 'CODIGO'", "CODIGO", false, 9},
        {"a,b", ",b", false, 2},
        {"abc", "", false, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PosicaoPalavra(c.texto, c.palavra, c.foraColchetes), c.esperado)
            << c.texto << " / " << c.palavra;
}

// Aliases are read from the SELECT list in both forms, "expression AS name" and "name =
// expression", so X = 1 becomes A.B + 1 = 1. A column without an alias answers to its last part,
// which is how CODIGO becomes V.CODIGO and not V.CODIGO_V. Replacement repeats on the result, so
// it must stop at a name already used: A leads to B and B back to A, and the answer is A. TOP 5 is
// not part of the first column, and a quoted 'TOTAL' is a value and stays.
TEST(TrocaApelidos, Tabela) {
    const struct {
        const char* expressao;
        const char* sql;
        const char* esperado;
    } casos[] = {
        {"TOTAL > 100", "SELECT V.PLACA, Sum(A.VALOR) AS TOTAL FROM A", "Sum(A.VALOR) > 100"},
        {"[Valor Total] > 5", "SELECT A.QTD*A.PRECO AS [Valor Total] FROM A", "A.QTD*A.PRECO > 5"},
        {"SITUACAO = 'A'", "SELECT IIf(V.ATIVO=True, 'A', 'I') AS SITUACAO FROM V",
         "IIf(V.ATIVO=True, 'A', 'I') = 'A'"},
        {"X = 1", "SELECT X = A.B + 1, C FROM A", "A.B + 1 = 1"},
        {"N", "SELECT TOP 5 V.NOME AS N FROM V", "V.NOME"},
        {"TOTAL > 1 AND NOME = 'TOTAL'", "SELECT Sum(X) AS TOTAL, NOME FROM T",
         "Sum(X) > 1 AND NOME = 'TOTAL'"},
        {"CODIGO", "SELECT V.CODIGO_V, V.CODIGO FROM V", "V.CODIGO"},
        // aliases that name themselves or each other end the walk
        {"NOME LIKE 'A*'", "SELECT V.NOME AS NOME FROM V", "V.NOME LIKE 'A*'"},
        {"A", "SELECT B AS A, A AS B FROM T", "A"},
        {"SEM_APELIDO", "SELECT X AS Y FROM T", "SEM_APELIDO"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TrocaApelidos(c.expressao, c.sql), QString::fromUtf8(c.esperado)) << c.expressao;
}
