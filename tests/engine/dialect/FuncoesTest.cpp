/*
 * Checks the functions and operators of the dialect by running them through translation and
 * SQLite, then comparing the resulting text. Most checks are tables of expressions with expected
 * values, grouped by text, numbers, dates and formats. Two separate tests cover what a table of
 * fixed values does not: functions that read the clock, and expressions that must end in an error.
 */
#include "BaseDialeto.h"
#include "engine/Costuras.h"
#include "engine/Valores.h"

#include <QDate>

namespace zov::engine::dialect::teste {
namespace {

// One case may hold several expressions separated by commas; they become columns of a single row,
// so esperado lists their values joined by "|".
struct Caso {
    const char* expressao; // in the system's dialect
    const char* esperado;  // its value as text, "Nulo" for Null
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.expressao;
}

class Funcoes : public ::testing::TestWithParam<Caso> {};

TEST_P(Funcoes, DaoOValorEsperado) {
    // Every case builds its own database, so no case depends on another.
    BaseDialeto base;
    const QString sql = QStringLiteral("SELECT ") + QString::fromUtf8(GetParam().expressao);
    EXPECT_EQ(base.consulta(sql).toStdString(), GetParam().esperado);
}

// Numbers become text with a decimal comma before they are cut, so Right(1.5, 2) is ",5". InStr
// ignores case unless its fourth argument is 0, and counts from the start of the text even with a
// later starting point: 'c' searched from 4 in 'abcABC' is at 6. With &, Null acts as empty text
// unless both sides are Null; with +, one Null makes the result Null.
INSTANTIATE_TEST_SUITE_P(
    Texto, Funcoes,
    ::testing::Values(
        Caso{"Left('abcdef', 2), Right('abcdef', 2), Mid('abcdef', 2, 3), Mid$('abcdef', 4)",
             "ab|ef|bcd|def"},
        Caso{"Left(Null, 2), Len(Null), Len('ação'), Len(125)", "Nulo|Nulo|4|3"},
        // Characters, not bytes, past the first accent; whole texts and empty cuts at the ends.
        Caso{"Left('ação', 2), Right('ação', 2), Mid('ação', 2, 2), Mid('aç', 3), Left('ab', 5), Right('ab', 5)",
             "aç|ão|çã||ab|ab"},
        Caso{"Mid('abcdef', 7), Mid('abcdef', 9, 2), Mid('abcdef', 3, 0), Left('', 2), Right('abc', 0)", "||||"},
        Caso{"Left(125, 2), Right(1.5, 2), Mid(-3, 1, 1), Left(Left('ação', 3), 1)", "12|,5|-|a"},
        Caso{"InStr('abcABC', 'C'), InStr(4, 'abcABC', 'c'), InStr('abc', 'z'), InStr(1, 'abC', 'c', 0)",
             "3|6|0|0"},
        Caso{"'[' & Trim('  a b  ') & '][' & LTrim('  a ') & '][' & RTrim(' a  ') & ']'", "[a b][a ][ a]"},
        Caso{"UCase('ação'), LCase('ÇÃO'), Chr(65), Asc('A'), '[' & Space(2) & ']'", "AÇÃO|ção|A|65|[  ]"},
        Caso{"'a' & Null & 'b', Null & Null, 'a' + Null, 'a' + 'b', '1' + 1", "ab|Nulo|Nulo|ab|2"}));

INSTANTIATE_TEST_SUITE_P(
    Numeros, Funcoes,
    ::testing::Values(
        Caso{"'[' & Str(12) & ']', Str(-1.5), Str(0.5), Val('12.5abc'), Val(' 1 2 3'), Val('abc')",
             "[ 12]|-1.5| .5|12.5|123|0"},
        Caso{"CStr(1.5), CInt(2.5), CInt(3.5), CInt('12'), CLng(-2.5), CDbl('1,5'), CCur(1.23456)",
             "1,5|2|4|12|-2|1.5|1.2346"},
        Caso{"Int(-1.5), Fix(-1.5), Abs(-3), Sgn(-7), Sgn(0), Round(2.5), Round(3.5), Round(2.345, 2)",
             "-2|-1|3|-1|0|2|4|2.34"},
        Caso{"2 ^ 3, -2 ^ 2, 10 Mod 3, -7 Mod 3, 5.5 Mod 2, 7 \\ 2.5", "8|-4|1|-1|0|3"},
        // chains run left to right: "1" + "2" concatenates, then adds 3; (2 ^ 3) ^ 2; -((2 ^ 2) ^ 0.5)
        Caso{"'1' + '2' + 3, 2 ^ 3 ^ 2, -2 ^ 2 ^ 0.5, 1 - 2 - 3, 1 & 2 & Null & 3", "15|64|-2|-4|123"},
        Caso{"IIf(1 = 1, 'a', 'b'), Nz(Null, 'x'), Nz(Null) & '', IsNull(Null), IsNull(1)", "a|x||-1|0"},
        Caso{"Left('123', 1) = 1, 'abc' = 'ABC', 'abc' = 'ábc', 'b' > 'Á', 'abc' Like 'A*'", "-1|-1|0|-1|-1"},
        Caso{"(1 < 2) = True, Not (1 > 2) = True, CInt(2 > 1), (2 > 1) & '', (Null > 1) = True",
             "-1|-1|-1|-1|Nulo"}));

// Date literals are month first, but text given to CDate is day first. CDate(37622) counts days
// from 1899-12-30. DateAdd stops at the end of a shorter month, so 31 January plus a month is 28
// February. DateDiff counts boundaries crossed, not elapsed time: 31 December to 1 January is one
// month and also one year.
INSTANTIATE_TEST_SUITE_P(
    Datas, Funcoes,
    ::testing::Values(
        Caso{"Day(#02/15/2003#), Month(#02/15/2003#), Year(#02/15/2003#), Weekday(#02/15/2003#), "
             "Weekday(#02/15/2003#, 2)",
             "15|2|2003|7|6"},
        Caso{"CDate('25/12/2003'), CDate('25/12/2003' & ''), CDate('25/12/03 08:05'), CDate(37622)",
             "2003-12-25|2003-12-25|2003-12-25 08:05:00|2003-01-01"},
        Caso{"DateSerial(2003, 13, 1), DateSerial(2003, 3, 0), DateSerial(3, 1, 1)",
             "2004-01-01|2003-02-28|2003-01-01"},
        Caso{"DateAdd('m', 1, #01/31/2003#), DateAdd('d', -1, #01/01/2003#), DateAdd('h', 2, #01/01/2003 "
             "23:00:00#), "
             "DateAdd('yyyy', 1, Null)",
             "2003-02-28|2002-12-31|2003-01-02 01:00:00|Nulo"},
        Caso{"DateDiff('d', #01/01/2003#, #03/01/2003#), DateDiff('m', #12/31/2002#, #01/01/2003#), "
             "DateDiff('yyyy', #12/31/2002#, #01/01/2003#), DateDiff('ww', #02/14/2003#, #02/17/2003#)",
             "59|1|1|1"},
        Caso{"DatePart('q', #05/10/2003#), DatePart('yyyy', #05/10/2003#), DatePart('y', #02/01/2003#), "
             "Hour(#01/01/2003 13:45:10#), Minute(#01/01/2003 13:45:10#), Second(#01/01/2003 13:45:10#)",
             "2|2003|32|13|45|10"}));

// Patterns use a point for decimals and a comma for thousands, while the output swaps them.
// Sections split by ";" serve positive, negative and zero values, so -5 with '0;(0)' gives "(5)".
// In dates mm is the month and nn the minutes. Text that is not a number passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Formatos, Funcoes,
    ::testing::Values(
        Caso{"Format(1234.5, '#,##0.00'), Format(-1234.567, '#,##0.00'), Format(0.5, '0.00'), Format(0.5, "
             "'#.##')",
             "1.234,50|-1.234,57|0,50|,5"},
        Caso{"Format(7, '000'), Format(0.256, '0.0%'), Format(1234567, '#,##0'), Format(-5, '0;(0)'), "
             "Format(0, '0;(0);\"zero\"')",
             "007|25,6%|1.234.567|(5)|zero"},
        Caso{"Format(#02/15/2003#, 'dd/mm/yyyy'), Format('2003-02-15', 'yyyy/mm'), Format(#2/5/2003#, "
             "'mm/yyyy'), "
             "Format(#02/15/2003#, 'mmmm'), Format(#02/15/2003 08:05:00#, 'hh:nn'), Format(Null, '0')",
             "15/02/2003|2003/02|02/2003|fevereiro|08:05|Nulo"},
        Caso{"Format(#02/15/2003#, 'Short Date'), Format(#02/15/2003#, 'd/m/yy'), Format('abc', '0.00'), "
             "Format(3, '')",
             "15/02/2003|15/2/03|abc|3"}));

TEST(Funcoes, DataDeHojeNaFormaGuardada) {
    BaseDialeto base;
    // Declared outside the block so that the result outlives agora, which holds the fixed clock.
    std::string lido;
    {
        const auto agora = zov::engine::costuras::Agora.EmTeste(
            [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 30, 5)); });
        // Nineteen characters reach exactly to the seconds of "2026-06-15 10:30:05"; anything
        // after them is not compared.
        lido =
            base.consulta(QStringLiteral("SELECT Date(), Left(Now(), 19), Left(Time(), 19)")).toStdString();
    }
    // A time alone is stored on day zero, 1899-12-30.
    EXPECT_EQ(lido, "2026-06-15|2026-06-15 10:30:05|1899-12-30 10:30:05");
}

TEST(Funcoes, ErrosDoMotorChegamAoSqlite) {
    BaseDialeto base;
    // These must compile and fail only when run, since a prepare error would itself fail the test
    // inside linhas. CInt(40000) exceeds the 16-bit limit of 32767, and Mid positions start at 1,
    // so 0 is refused.
    const char* casos[] = {"SELECT 1 / 0",     "SELECT CInt(40000)",   "SELECT CInt(Null)",
                           "SELECT 'abc' + 1", "SELECT Mid('abc', 0)", "SELECT CDate('abc' & '')"};
    for (const char* c : casos)
        EXPECT_TRUE(base.consulta(QString::fromUtf8(c)).startsWith(QLatin1String("<erro"))) << c;
}

} // namespace
} // namespace zov::engine::dialect::teste
