/*
 * Checks how the dialect's SQL turns into SQLite's by running the result on sample data, so a case
 * passes on the rows it returns and not on the text of the translation. The query and write cases
 * are parameters of one test body each, and every case builds its own BaseDialeto, so a write in
 * one cannot change what another reads. Refused statements end inside traduz and need no database.
 * The remaining tests cover what a string of rows cannot show: column names, a criterion alone,
 * SELECT INTO, bound parameters, the tables of a FROM, and the cache that traduz shares between
 * calls and threads.
 */
#include "BaseDialeto.h"

#include <atomic>
#include <thread>
#include <vector>

namespace zov::engine::dialect::teste {
namespace {

// The expected text keeps Null apart from an empty text: a Null prints as Nulo, while the empty
// Ativo of V3 prints as nothing after its bar.
struct Caso {
    const char* sql;      // in the system's dialect
    const char* esperado; // rows "a|b;c|d"
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Caso. A failing case is then shown by its SQL instead of by the raw bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.sql;
}

class Consultas : public ::testing::TestWithParam<Caso> {};

// All rows are compared as one string, so their order counts as much as their values. A case that
// returns more than one row therefore needs an ORDER BY that settles the order, or its result
// would hang on SQLite's plan.
TEST_P(Consultas, DevolvemAsLinhasEsperadas) {
    BaseDialeto base;
    EXPECT_EQ(base.consulta(QString::fromUtf8(GetParam().sql)).toStdString(), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Dialeto, Consultas,
    ::testing::Values(
        // bracketed names with "~", derived table with alias, LEFT JOIN anti-join, names in any case
        Caso{
            "SELECT [PW~Grupos].[Nome] As Grupo FROM [PW~Grupos] Left Join (SELECT [PW~Tabelas].[Grupo], "
            "[PW~Tabelas].[Nome] FROM [PW~Tabelas] WHERE [PW~Tabelas].[BD] = 'BD1' AND [PW~Tabelas].[Nome] = "
            "'veiculo') AS TAB1 ON [PW~Grupos].[Nome] = TAB1.[Grupo] WHERE TAB1.[Nome] IS NULL",
            "Consulta"},
        Caso{"select placa from veiculo where [codigo secretaria] = '02'", "XYZ9876"},
        Caso{"SELECT T.Placa FROM [SELECT Placa FROM Veiculo WHERE Ativo = 'sim']. AS T ORDER BY T.Placa",
             "ABC1234;XYZ9876"},
        // TOP, TOP PERCENT (rounded up), DISTINCTROW, DISTINCT
        Caso{"SELECT TOP 2 Placa FROM Veiculo ORDER BY Placa", "abc1111;ABC1234"},
        Caso{"SELECT TOP 30 PERCENT Placa FROM Veiculo ORDER BY Placa DESC", "XYZ9876;DEF2222"},
        Caso{"SELECT TOP 50 PERCENT FORMAT([Data], 'yyyy/mm') As [Mês], SUM([Valor]) As Total FROM Veiculo "
             "WHERE [Data] Is Not Null GROUP BY FORMAT([Data], 'yyyy/mm') ORDER BY FORMAT([Data], 'yyyy/mm')",
             "2002/12|100;2003/01|10.5"},
        Caso{"SELECT DISTINCTROW [Codigo secretaria] FROM Veiculo WHERE Ativo = 'SIM' ORDER BY [Codigo "
             "secretaria]",
             "01;02"},
        Caso{"SELECT DISTINCT [Tipo combustivel] FROM Combustivel WHERE [Tipo combustivel] <> '2 - "
             "lubrificante' "
             "ORDER BY 1",
             "1 - COMBUSTÍVEL;3 - FLEX"},
        // dates: #mm/dd/yyyy#, CDate with the short date (day first), BETWEEN, arithmetic
        Caso{"SELECT Codigo_v FROM Veiculo WHERE Data >= #01/02/2003# ORDER BY Codigo_v", "V1;V2"},
        Caso{"SELECT Codigo_v FROM Veiculo WHERE Data = CDate('31/12/2002')", "V4"},
        Caso{"SELECT Codigo_v FROM Veiculo WHERE Data Between #1/1/2003# And #12/31/2003# ORDER BY 1",
             "V1;V2"},
        Caso{"SELECT Codigo_v FROM Veiculo WHERE Data + 30 > #02/10/2003#", "V2"},
        Caso{"SELECT #03/01/2003# - Data, Data + 1 FROM Veiculo WHERE Codigo_v = 'V1'", "58|2003-01-03"},
        Caso{"SELECT Data + 1 FROM Veiculo WHERE Codigo_v = 'V2'", "2003-02-16 10:30:00"},
        Caso{"select codigo_v from veiculo where year(data) = 2003 order by Codigo_v DESC", "V2;V1"},
        Caso{
            "SELECT Year(Data), Month(Data), Day(Data), Format(Data, 'dd/mm/yyyy'), Format(Data, 'yyyy/mm'), "
            "Format(Data, 'mm/yyyy') FROM Veiculo WHERE Codigo_v = 'V2'",
            "2003|2|15|15/02/2003|2003/02|02/2003"},
        // LIKE with * ? # and lists, case-insensitive; on a numeric column; on Str of a number
        Caso{"SELECT Placa FROM Veiculo WHERE Placa LIKE 'abc*' ORDER BY Placa", "abc1111;ABC1234"},
        Caso{"SELECT Placa FROM Veiculo WHERE Placa LIKE '?BC#2*'", "ABC1234"},
        Caso{"SELECT Placa FROM Veiculo WHERE Placa Not Like '[A-D]*'", "XYZ9876"},
        Caso{"SELECT Placa FROM Veiculo WHERE Placa LIKE '[!a-c]*' ORDER BY 1", "DEF2222;XYZ9876"},
        Caso{"SELECT Codigo_v FROM Veiculo WHERE Odometro_troca LIKE '5*'", "V3"},
        Caso{"SELECT Codigo_v FROM Veiculo WHERE TRIM(STR(Odometro_troca)) LIKE '10*'", "V1"},
        Caso{"SELECT Descricao_v FROM Veiculo WHERE Descricao_v LIKE '*Ônibus*'", "Ônibus escolar"},
        // & (Null as empty), + (Null propagates), True/False, Is Null, Mod, \ and /
        Caso{"SELECT Codigo_v & '-' & Valor FROM Veiculo WHERE Codigo_v IN ('V1', 'V3') ORDER BY 1",
             "V1-10,5;V3-"},
        Caso{"SELECT Placa + '-' + Ativo, Placa + Valor FROM Veiculo WHERE Codigo_v = 'V3'", "abc1111-|Nulo"},
        Caso{"SELECT Codigo_v FROM Veiculo WHERE Reserva = True", "V2"},
        Caso{"SELECT Count(*) FROM Veiculo WHERE Reserva = False", "3"},
        Caso{"SELECT Codigo_v FROM Veiculo WHERE Valor Is Null", "V3"},
        Caso{"SELECT Codigo_v FROM Veiculo WHERE Odometro_troca Mod 3 = 1", "V1"},
        Caso{"SELECT 7 \\ 2, 7 / 2, -7 \\ 2, 2 + 3 * 4 & 'x'", "3|3.5|-3|14x"},
        // text compared with a number; accented literal; Portuguese order
        Caso{"SELECT Descricao FROM Combustivel WHERE LEFT([Tipo combustivel],1) = 1 ORDER BY Descricao",
             "Álcool;Gasolina"},
        Caso{"SELECT Descricao, Codigo_c FROM Combustivel WHERE [Tipo combustivel] = '1 - combustível' OR "
             "[Tipo combustivel] = '3 - FLEX' ORDER BY Descricao",
             "Álcool|C2;Flex|C4;Gasolina|C1"},
        Caso{"SELECT Descricao FROM Combustivel ORDER BY Left(Descricao, 1), 1", "Álcool;Flex;Gasolina;Óleo"},
        Caso{"SELECT Mid(Placa, 1, 3) AS Letras FROM Veiculo ORDER BY Letras, Placa", "abc;ABC;DEF;XYZ"},
        // joins: LEFT with parenthesised nesting, RIGHT, nested INNER
        Caso{"SELECT v.Placa, c.Descricao, a.Litros FROM (Veiculo AS v LEFT JOIN Abastecimento AS a ON "
             "v.Codigo_v = a.Veiculo) LEFT JOIN Combustivel AS c ON a.Combustivel = c.Codigo_c "
             "ORDER BY v.Placa, a.Litros",
             "abc1111|Nulo|Nulo;ABC1234|Álcool|20;ABC1234|Gasolina|50;DEF2222|Nulo|Nulo;XYZ9876|Gasolina|30"},
        Caso{"SELECT c.Descricao FROM Abastecimento AS a RIGHT JOIN Combustivel AS c ON a.Combustivel = "
             "c.Codigo_c "
             "WHERE a.Litros Is Null ORDER BY c.Descricao",
             "Flex;Óleo"},
        Caso{"SELECT Sum(a.Litros) FROM Veiculo v INNER JOIN (Abastecimento a INNER JOIN Combustivel c ON "
             "a.Combustivel = c.Codigo_c) ON v.Codigo_v = a.Veiculo WHERE c.Descricao <> 'ÁLCOOL'",
             "80"},
        // aggregates, GROUP BY / HAVING, sub-selects, UNION, IIf/Nz, impossible condition
        Caso{"SELECT Count(*), Sum(Litros), Round(Avg(Litros), 2), Min(Litros), Max(Litros), "
             "Round(StDev(Litros), 4), "
             "Round(StDevP(Litros), 4), Round(Var(Litros), 2), Round(VarP(Litros), 2), First(Litros), "
             "Last(Litros) "
             "FROM Abastecimento",
             "3|100|33.33|20|50|15.2753|12.4722|233.33|155.56|50|30"},
        Caso{"SELECT Veiculo, Sum(Litros) AS Total FROM Abastecimento GROUP BY Veiculo HAVING Sum(Litros) > "
             "40",
             "V1|70"},
        Caso{"SELECT Placa FROM Veiculo WHERE Codigo_v IN (SELECT Veiculo FROM Abastecimento WHERE Litros > "
             "25) "
             "ORDER BY Placa",
             "ABC1234;XYZ9876"},
        Caso{"SELECT Placa FROM Veiculo WHERE Codigo_v = 'V1' UNION SELECT Descricao FROM Combustivel WHERE "
             "Codigo_c = 'C4' ORDER BY 1",
             "ABC1234;Flex"},
        Caso{"SELECT IIf(Valor > 50, 'alto', 'baixo'), Nz(Valor, 0) FROM Veiculo ORDER BY Codigo_v",
             "baixo|10.5;baixo|3;baixo|0;alto|100"},
        Caso{"SELECT * FROM Escala_item WHERE Numero_escala = '01' And (1 = 2)", ""},
        Caso{"SELECT TOP 1 * FROM Escala_item", "01|V1|1"},
        Caso{"SELECT Codigo_v, Ativo FROM VEICULO WHERE ATIVO=''", "V3|"},
        // double-quoted texts, t.*, IN on text, alias in ORDER BY, DISTINCT TOP, Not before a comparison
        Caso{"SELECT v.*, Placa AS P FROM Veiculo v WHERE Placa In (\"xyz9876\", 'abc1111') ORDER BY P",
             "V3|abc1111|Caminhão|01||0|500|Nulo|Nulo|abc1111;V2|XYZ9876|ambulância|02|SIM|-1|0|3|2003-02-15 "
             "10:30:00|XYZ9876"},
        Caso{"SELECT DISTINCT TOP 1 [Codigo secretaria] FROM Veiculo WHERE Not Ativo = 'sim' ORDER BY 1 DESC",
             "01"}));

// Statements that change data, each checked by the rows a query then returns.
struct Escrita {
    // Run first, for its effect alone.
    const char* sql;
    // Also written in the dialect, so a fault in translating this query would fail the case as
    // well. Keep it simpler than the statement under test.
    const char* verificacao;
    const char* esperado;
};

// A separate overload is needed for each parameter type; it too must stay beside its struct to be
// found.
void PrintTo(const Escrita& c, std::ostream* os) {
    *os << c.sql;
}

class Escritas : public ::testing::TestWithParam<Escrita> {};

// The write and the check go through the same BaseDialeto object, since the changed rows exist
// only in that database. The check reads the remaining or altered rows, so a statement that
// touches too many fails like one that touches too few.
TEST_P(Escritas, AlteramAsLinhasCertas) {
    BaseDialeto base;
    base.executa(QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(base.consulta(QString::fromUtf8(GetParam().verificacao)).toStdString(), GetParam().esperado);
}

// The joined statements show that only matching rows change: doubling the litres of gasolina turns
// 50 and 30 into 100 and 60, which with the untouched 20 of Álcool makes 180. Nz(Valor) + 1 on V3,
// whose Valor is Null, gives 1 because Nz with one argument counts as zero here. The INSERT from a
// SELECT on its own table adds 10 to an order of 1, hence V9|11.
INSTANTIATE_TEST_SUITE_P(
    Dialeto, Escritas,
    ::testing::Values(
        Escrita{"DELETE * FROM Escala_item WHERE Escala_ordem > 1", "SELECT Count(*) FROM Escala_item", "2"},
        Escrita{"delete FROM ESCALA_ITEM WHERE NUMERO_ESCALA = '01' AND Codigo_v = 'v1' and escala_ordem > 2",
                "SELECT Count(*) FROM Escala_item", "3"},
        Escrita{"DELETE a.* FROM Abastecimento AS a INNER JOIN Veiculo AS v ON a.Veiculo = v.Codigo_v "
                "WHERE v.Placa = 'xyz9876'",
                "SELECT Veiculo, Litros FROM Abastecimento ORDER BY Litros", "V1|20;V1|50"},
        Escrita{"INSERT INTO [PW~Tabelas] ([Grupo], [BD] , [Nome], [Permissoes]) VALUES ('Consulta', 'BD1', "
                "'Motorista', 'R')",
                "SELECT * FROM [PW~Tabelas] WHERE [PW~Tabelas].[Grupo] = 'consulta' AND [BD] = 'BD1'",
                "Consulta|BD1|Motorista|R"},
        Escrita{"INSERT INTO Escala_item SELECT Numero_escala, 'V9', Escala_ordem + 10 FROM Escala_item "
                "WHERE Numero_escala = '02'",
                "SELECT Codigo_v, Escala_ordem FROM Escala_item WHERE Codigo_v = 'V9'", "V9|11"},
        Escrita{"UPDATE Veiculo INNER JOIN Abastecimento ON Veiculo.Codigo_v = Abastecimento.Veiculo SET "
                "Veiculo.Ativo = 'ABASTECIDO' WHERE Abastecimento.Litros > 40",
                "SELECT Codigo_v FROM Veiculo WHERE Ativo = 'abastecido'", "V1"},
        Escrita{"UPDATE Abastecimento AS a INNER JOIN Combustivel AS c ON a.Combustivel = c.Codigo_c "
                "SET a.Litros = a.Litros * 2 WHERE c.Descricao = 'gasolina'",
                "SELECT Sum(Litros) FROM Abastecimento", "180"},
        Escrita{"UPDATE Veiculo SET Valor = Nz(Valor) + 1, Data = #12/25/2003# WHERE Codigo_v = 'V3'",
                "SELECT Valor, Data FROM Veiculo WHERE Codigo_v = 'V3'", "1|2003-12-25"}));

// What cannot be translated raises an error naming it, never wrong SQL.
struct Recusa {
    const char* sql;
    // Compared with the number carried by the DbError, so a case also pins down which kind of
    // refusal it is: unknown function, bad syntax or unsupported feature.
    int numero;
};

void PrintTo(const Recusa& c, std::ostream* os) {
    *os << c.sql;
}

class Recusas : public ::testing::TestWithParam<Recusa> {};

// Only DbError is caught. An exception of another type leaves the body and is reported by
// GoogleTest as a failure, so a refusal has to come as the engine's own error.
TEST_P(Recusas, LevantamOErroDoMotor) {
    try {
        // The result is dropped on purpose: the error must be raised while translating, before
        // SQLite sees a statement.
        traduz(QString::fromUtf8(GetParam().sql));
        // Reached only when traduz returns normally. FAIL records the failure and returns from the
        // test; it throws no DbError, so the handler below does not hide it.
        FAIL() << "translated";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero(), GetParam().numero) << e.what();
        // The wording is left free, but an error with a number and no description fails.
        EXPECT_FALSE(e.descricao().isEmpty());
    }
}

// Several entries are close neighbours of statements accepted above and mark the border: UPDATE
// works over an INNER JOIN but not a LEFT JOIN, and a DELETE over a join is accepted with a.*
// naming its target but refused without it. Dates that do not exist, such as #13/45/2003# and
// CDate('32/01/2003'), are syntax errors at translation and do not wait for a row to be compared.
INSTANTIATE_TEST_SUITE_P(
    Dialeto, Recusas,
    ::testing::Values(
        Recusa{"SELECT * FROM Veiculo WHERE Desconhecida(Placa) = 1", Erro::FuncaoIndefinida},
        Recusa{"SELECT Left('abc') FROM Veiculo", Erro::SintaxeConsulta},
        Recusa{"SELECT * FROM Veiculo WHERE Placa = 'abc", Erro::SintaxeConsulta},
        Recusa{"SELECT * FROM Veiculo WHERE", Erro::SintaxeConsulta},
        Recusa{"SELECT * FROM Veiculo WHERE Data = #13/45/2003#", Erro::SintaxeConsulta},
        Recusa{"SELECT * FROM Veiculo WHERE Data = CDate('32/01/2003')", Erro::SintaxeConsulta},
        Recusa{"SELECT * FROM Veiculo WHERE Placa = 'a' XOR Ativo = 'b'", Erro::SemSuporte},
        Recusa{"TRANSFORM Sum(Litros) SELECT Veiculo FROM Abastecimento GROUP BY Veiculo PIVOT "
               "Combustivel",
               Erro::SemSuporte},
        Recusa{"PARAMETERS x Text; SELECT * FROM Veiculo", Erro::SemSuporte},
        Recusa{"SELECT * FROM Veiculo IN 'C:\\DADOS\\VEICULO.MDB'", Erro::SemSuporte},
        Recusa{"UPDATE Veiculo LEFT JOIN Abastecimento ON Veiculo.Codigo_v = Abastecimento.Veiculo "
               "SET Veiculo.Ativo = 'X'",
               Erro::SemSuporte},
        Recusa{"SELECT * INTO Copia FROM Veiculo", Erro::SemSuporte},
        Recusa{"SELECT * FROM Veiculo; DELETE FROM Veiculo", Erro::SintaxeConsulta},
        Recusa{"SELECT TOP 2.5 * FROM Veiculo", Erro::SintaxeConsulta},
        Recusa{"DELETE FROM Abastecimento INNER JOIN Veiculo ON Abastecimento.Veiculo = Veiculo.Codigo_v "
               "WHERE Veiculo.Placa = 'ABC1234'",
               Erro::SemSuporte},
        Recusa{"DELETE * FROM Abastecimento, Veiculo WHERE Abastecimento.Veiculo = Veiculo.Codigo_v",
               Erro::SemSuporte}));

// Callers that read fields by name depend on these names, and a comparison of rows would not
// notice a wrong one.
TEST(Dialeto, ColunasTemONomeDoCampoOuDoApelido) {
    BaseDialeto base;
    sqlite3_stmt* s = nullptr;
    // Held in a named variable because sqlite3_prepare_v2 receives a pointer into its bytes.
    const QByteArray sql =
        traduz(QStringLiteral("SELECT [Codigo secretaria], v.Placa AS [Placa do carro], Count(*), Max(Valor) "
                              "FROM Veiculo AS v GROUP BY [Codigo secretaria], v.Placa"))
            .toUtf8();
    // An ASSERT, not an EXPECT: after a failed prepare there is no statement whose columns could
    // be read.
    ASSERT_EQ(sqlite3_prepare_v2(base.db(), sql.constData(), -1, &s, nullptr), SQLITE_OK)
        << sqlite3_errmsg(base.db());
    // A plain field gives its bare name, without brackets or table. The numbers of unnamed
    // expressions start at 1000 and count only those expressions, not column positions: Count(*)
    // is the third column but the first without a name, so it is Expr1000 and Max(Valor) is
    // Expr1001.
    const char* esperados[] = {"Codigo secretaria", "Placa do carro", "Expr1000", "Expr1001"};
    // The names are known as soon as the statement is prepared, so no step is needed. They belong
    // to the statement and must be read before it is finalized.
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(sqlite3_column_name(s, i), esperados[i]);
    sqlite3_finalize(s);
}

// A criterion has no SELECT around it, so it goes through traduzExpressao and the result is placed
// in a WHERE already written for SQLite.
TEST(Dialeto, CriterioDeBuscaTraduzidoSozinho) {
    BaseDialeto base;
    const QString criterio = traduzExpressao(
        QStringLiteral("[Placa] >= 'abc' AND [Data] = CDate('02/01/2003') Or Placa Like 'x*'"));
    // V1 meets the first half, with plate ABC1234 and the date 2 January 2003, which CDate reads
    // day first. V2 is dated 15 February and comes in through Like, where 'x*' matches XYZ9876
    // whatever the case.
    EXPECT_EQ(base.consultaDireta(QStringLiteral("SELECT Codigo_v FROM Veiculo WHERE ") + criterio +
                                  QStringLiteral(" ORDER BY 1"))
                  .toStdString(),
              "V1;V2");
}

// Covers both halves of SELECT INTO: criacaoDeTabela works out the description of the new table,
// and criaTabela carries it out on a connection.
TEST(Dialeto, CriacaoDeTabelaGuardaTiposEOrdemDosTextos) {
    BaseDialeto base;
    const auto criacao = criacaoDeTabela(QStringLiteral(
        "SELECT Placa, Valor * 2 AS Dobro, Data, Data + 1 AS Depois, Left(Placa, 3) AS Letras, "
        "Len(Placa) AS Tamanho INTO Copia FROM Veiculo WHERE Valor Is Not Null ORDER BY Codigo_v"));
    // Must hold before the result is dereferenced in the lines below.
    ASSERT_TRUE(criacao);
    EXPECT_EQ(criacao->tabela, QStringLiteral("Copia"));
    // A SELECT without INTO gives an empty result, which is how a caller tells the two kinds of
    // statement apart.
    EXPECT_FALSE(criacaoDeTabela(QStringLiteral("SELECT * FROM Veiculo")));
    criaTabela(base.db(), *criacao);
    // Types follow the expression and not just the source field: Data + 1 is still a date, Len
    // gives a LONG INTEGER, and Left gives a text of up to 255 characters.
    EXPECT_EQ(base.consultaDireta(QStringLiteral("SELECT name, type FROM pragma_table_info('Copia')"))
                  .toStdString(),
              "Placa|TEXT;Dobro|DOUBLE REAL;Data|DATETIME TEXT;Depois|DATETIME TEXT;Letras|VARCHAR(255);"
              "Tamanho|LONG INTEGER");
    // Plates ABC1234 and abc1111 both start with these letters, but the Valor of abc1111 is Null
    // and the WHERE left it out, hence 1. The row found holds ABC, so the copied column still
    // compares without regard to case.
    EXPECT_EQ(base.consulta(QStringLiteral("SELECT Count(*) FROM Copia WHERE Letras = 'abc'")).toStdString(),
              "1");
    // Valor is 10.5 for this plate, and twice that prints as 21.
    EXPECT_EQ(base.consulta(QStringLiteral("SELECT Dobro FROM Copia WHERE Placa = 'abc1234'")).toStdString(),
              "21");
    // The table exists by now, so the same description must be refused rather than replace it or
    // add rows to it.
    try {
        criaTabela(base.db(), *criacao);
        FAIL() << "created twice";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero(), 3010);
    }
}

// Three question marks go in, but the one inside quotes is text and must not take up a parameter
// position, or the values bound after it would shift.
TEST(Dialeto, ParametrosPassamIntactosForaDosLiterais) {
    BaseDialeto base;
    const QByteArray sql =
        traduz(QStringLiteral(
                   "SELECT Placa FROM Veiculo WHERE Codigo_v = ? AND Descricao_v <> '?' AND Data >= ?"))
            .toUtf8();
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(base.db(), sql.constData(), -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_bind_parameter_count(s), 2);
    // Positions start at 1. SQLITE_STATIC lets SQLite keep the pointer without a copy, which is
    // fine for literals because they outlive the statement.
    sqlite3_bind_text(s, 1, "v2", -1, SQLITE_STATIC);
    // Dates are stored as text with the year first, so comparing text compares dates: 2003-02-15
    // 10:30:00 sorts after 2003-01-01.
    sqlite3_bind_text(s, 2, "2003-01-01", -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // The text belongs to the statement and is valid only until the next step, reset or finalize,
    // so it is compared first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "XYZ9876");
    sqlite3_finalize(s);
}

// Compares translations made by eight threads at once with those made beforehand by one.
TEST(Dialeto, CacheAguentaVariasThreads) {
    std::vector<QString> textos, esperados;
    for (int i = 0; i < 50; ++i) {
        // arg replaces both occurrences of %1, so each i gives a text of its own and a mix-up
        // between cache entries shows as a wrong result.
        textos.push_back(QStringLiteral("SELECT Left(Placa, %1) FROM Veiculo WHERE Valor > %1").arg(i));
        esperados.push_back(traduz(textos.back()));
    }
    std::vector<std::thread> threads;
    // The threads only count mismatches here; the assertion is made once, on the main thread,
    // after they end.
    std::atomic<int> erradas = 0;
    // t is captured by value because the loop changes it while earlier threads are running. The
    // rest is captured by reference and lives until after the joins.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 2000; ++k) {
                // 7 and 50 share no factor, so every 50 steps a thread visits all 50 texts, and t
                // makes each one start elsewhere: with t = 3 and k = 10, 73 % 50 picks text 23.
                const int i = (k * 7 + t) % 50;
                // new texts too, so that the map is written while others read it
                traduz(QStringLiteral("SELECT %1 + %2 FROM Veiculo").arg(t).arg(k));
                if (traduz(textos[size_t(i)]) != esperados[size_t(i)]) ++erradas;
            }
        });
    // Joining comes before erradas is read, and also before the vector is destroyed, since
    // destroying a thread still joinable ends the program.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(erradas, 0);
}

// The list keeps the order of the FROM and its repeats, so a table joined to itself appears twice.
// It gives table names, not aliases, and without brackets. Sub-selects in the WHERE or among the
// columns add nothing, while both sides of a UNION do.
TEST(Dialeto, TabelasDoFromSoDaConsultaDeFora) {
    const struct {
        const char* sql;
        QStringList esperado; // an empty entry stands for a derived table
    } casos[] = {
        {"SELECT * FROM Veiculo", {"Veiculo"}},
        {"SELECT v.Placa FROM Veiculo AS v WHERE v.Valor > 1", {"Veiculo"}},
        {"SELECT * FROM Veiculo INNER JOIN Abastecimento ON Veiculo.Codigo_v = Abastecimento.Veiculo",
         {"Veiculo", "Abastecimento"}},
        {"SELECT e.Placa, c.Placa FROM Veiculo AS e INNER JOIN Veiculo AS c ON e.Codigo_v = c.Codigo_v",
         {"Veiculo", "Veiculo"}},
        {"SELECT a.Valor FROM (Abastecimento AS a LEFT JOIN Veiculo v ON a.Veiculo = v.Codigo_v), Veiculo",
         {"Abastecimento", "Veiculo", "Veiculo"}},
        {"SELECT v.Placa FROM Veiculo AS v, (SELECT Max(Valor) AS m FROM Abastecimento) AS d",
         {"Veiculo", ""}},
        {"SELECT d.m FROM [SELECT Max(Valor) AS m FROM Veiculo]. AS d", {""}},
        {"SELECT [Nome do posto] FROM [Tabela de precos] AS [t p]", {"Tabela de precos"}},
        {"SELECT * FROM Veiculo WHERE Valor = (SELECT Max(Valor) FROM Veiculo)", {"Veiculo"}},
        {"SELECT Placa, (SELECT Count(*) FROM Abastecimento) AS n FROM Veiculo WHERE Placa IN "
         "(SELECT Placa FROM Veiculo)",
         {"Veiculo"}},
        {"SELECT Placa FROM Veiculo UNION SELECT Placa FROM Abastecimento", {"Veiculo", "Abastecimento"}},
        {"SELECT 1 + 1", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(tabelasDoFrom(QString::fromLatin1(c.sql)), c.esperado) << c.sql;
}

TEST(Dialeto, TraducaoVemDoCacheNaSegundaVez) {
    const QString sql = QStringLiteral("SELECT Left(Placa, 3) FROM Veiculo WHERE Placa Like 'A*'");
    const QString primeira = traduz(sql);
    EXPECT_EQ(traduz(sql), primeira);
    // primeira keeps its buffer alive, so a new text could not land on the same address: equal
    // pointers prove that the buffer is shared. constData is used because, unlike data, it does
    // not detach a shared string.
    EXPECT_EQ(traduz(sql).constData(), primeira.constData()); // the same shared text, not a new translation
}

} // namespace
} // namespace zov::engine::dialect::teste
