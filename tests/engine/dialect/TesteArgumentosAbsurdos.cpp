// Runtime functions given huge or absurd arguments answer with the engine's error (its number at
// the head of the message), never with undefined behaviour or an exception through SQLite; the
// sanitizer run of this suite is what proves the "never".
#include "BaseDialeto.h"

#include <cmath>
#include <limits>
#include <random>

namespace zov::engine::dialect::teste {
namespace {

// One expression and the answer expected from it. When erro is not 0 only the number is compared
// and valor is ignored.
struct Absurdo {
    const char* expressao; // in the system's dialect
    int erro;              // the engine's error number; 0: a value, `valor`
    // Compared as text with what consulta returns, so it is written the way the result prints:
    // "1e+300", not 1e300.
    const char* valor = "";
};

// GoogleTest finds this overload through the argument's namespace and shows the expression in a
// failure instead of the raw bytes of the struct.
void PrintTo(const Absurdo& c, std::ostream* os) {
    *os << c.expressao;
}

// Shared by the three lists below, whose prefixes (Texto, Numeros, Datas) keep their cases apart
// from the plain TEST of the same name at the end.
class ArgumentosAbsurdos : public ::testing::TestWithParam<Absurdo> {};

TEST_P(ArgumentosAbsurdos, DaoOErroDoMotor) {
    BaseDialeto base;
    const QString r = base.consulta(QStringLiteral("SELECT ") + QString::fromUtf8(GetParam().expressao));
    // The number is padded to four digits: error 5 is expected as "<erro: zov:0005 ". The space
    // after it closes the number, and the wording that follows is left free to change.
    if (GetParam().erro == 0)
        EXPECT_EQ(r.toStdString(), GetParam().valor);
    else
        EXPECT_TRUE(
            r.startsWith(QStringLiteral("<erro: zov:%1 ").arg(GetParam().erro, 4, 10, QLatin1Char('0'))))
            << r.toStdString();
}

// Counts beyond 32 bits give 6, while those that fit are judged by their meaning: Space(3e9)
// overflows, Space(60000000) fits but is refused with 14, and Left('abc', 2000000000) just returns
// the whole text. Fractions are rounded, not cut, so Left('abcdef', 1.5) takes two characters. The
// Format case builds a mask with ten decimals, giving "1.5000000000", 12 characters long.
INSTANTIATE_TEST_SUITE_P(
    Texto, ArgumentosAbsurdos,
    ::testing::Values(Absurdo{"Space(3e9)", 6}, Absurdo{"Space(-1)", 5}, Absurdo{"Space(60000000)", 14},
                      Absurdo{"Left('abc', 1e12)", 6}, Absurdo{"Left('abc', 2000000000)", 0, "abc"},
                      Absurdo{"Right('abc', -1)", 5}, Absurdo{"Mid('abc', 1e12)", 6},
                      Absurdo{"Mid('abc', 2, 1e12)", 6}, Absurdo{"Mid('abc', 2, 2000000000)", 0, "bc"},
                      Absurdo{"InStr(1e12, 'a', 'b')", 6}, Absurdo{"InStr(2000000000, 'a', 'b')", 0, "0"},
                      Absurdo{"Chr(1e12)", 6}, Absurdo{"Chr(70000)", 5},
                      Absurdo{"Left('abcdef', 1.5)", 0, "ab"},
                      Absurdo{"Len(Format(1.5, '0.' & Left('0000000000', 10)))", 0, "12"},
                      Absurdo{"Format(1e309, '0.00')", 6}));

// Several cases sit on either side of a limit. Currency is bounded by a 64-bit integer scaled by
// 10,000, about 922337203685477.58, so 922337203685477 passes and -922337203685478 overflows.
// 1e309 is beyond the range of a double. Text that reads as a number is added as one, so 1e308 +
// '1e308' overflows with 6, whereas 'a' + 1 is a type error, 13.
INSTANTIATE_TEST_SUITE_P(
    Numeros, ArgumentosAbsurdos,
    ::testing::Values(Absurdo{"Str(1e309)", 6}, Absurdo{"CDbl(1e309)", 6}, Absurdo{"Int(-1e309)", 6},
                      Absurdo{"CCur(9.3e18)", 6}, Absurdo{"CCur(-922337203685478)", 6},
                      Absurdo{"CCur(922337203685477)", 0, "922337203685477"}, Absurdo{"CInt(1e300)", 6},
                      Absurdo{"CLng(2147483648)", 6}, Absurdo{"Val('1e99999')", 6},
                      Absurdo{"Val('1e-99999')", 0, "0"}, Absurdo{"Val('&HFFFFFFFFFFFFFFFFFFFF')", 6},
                      Absurdo{"Round(1.5, 1e9)", 5}, Absurdo{"Round(1.5, 1e12)", 6},
                      Absurdo{"Round(2.5, 28)", 0, "2.5"}, Absurdo{"Round(1e300, 20)", 0, "1e+300"},
                      Absurdo{"1e300 \\ 1", 6}, Absurdo{"1e300 Mod 7", 0, "1"}, Absurdo{"10 ^ 400", 6},
                      Absurdo{"(-8) ^ 0.5", 5}, Absurdo{"1 / 0", 11}, Absurdo{"1e300 / 1e-300", 6},
                      Absurdo{"'a' + 1", 13}, Absurdo{"CInt(Null)", 94}, Absurdo{"1e308 + '1e308'", 6}));

// Date literals are month first, and 9999-12-31 is the last day accepted. Adding 6996 years to
// 3003 lands exactly on it; one more day fails with 5 through DateAdd but with 6 through the +
// operator. DateSerial carries parts over: month 14 of 2003 is February 2004, and day 0 is the day
// before its first, hence 2004-01-31.
INSTANTIATE_TEST_SUITE_P(
    Datas, ArgumentosAbsurdos,
    ::testing::Values(Absurdo{"DateAdd('d', 1e15, #01/01/2003#)", 6},
                      Absurdo{"DateAdd('d', 2000000000, #01/01/2003#)", 5},
                      Absurdo{"DateAdd('yyyy', 100000, #01/01/2003#)", 5},
                      Absurdo{"DateAdd('m', 2147483647, #01/01/2003#)", 5},
                      Absurdo{"DateAdd('q', -2147483648, #01/01/2003#)", 5},
                      Absurdo{"DateAdd('h', 2147483647, #01/01/2003#)", 5},
                      Absurdo{"DateAdd('s', 2147483647, #01/01/2003#)", 0, "2071-01-19 03:14:07"},
                      Absurdo{"DateAdd('yyyy', 6996, #12/31/3003#)", 0, "9999-12-31"},
                      Absurdo{"DateAdd('d', 1, #12/31/9999#)", 5}, Absurdo{"#12/31/9999# + 1", 6},
                      Absurdo{"Weekday(#01/01/2003#, 1e9)", 5}, Absurdo{"Weekday(#01/01/2003#, 1e12)", 6},
                      Absurdo{"DateDiff('d', #01/01/2003#, #01/01/2004#, 9)", 5},
                      Absurdo{"DatePart('ww', #01/01/2003#, -1)", 5}, Absurdo{"DateSerial(1e12, 1, 1)", 6},
                      Absurdo{"DateSerial(2003, 2147483647, 1)", 5}, Absurdo{"DateSerial(10000, 1, 1)", 5},
                      Absurdo{"DateSerial(2003, -5, -2147483648)", 5}, Absurdo{"CDate(1e9)", 13},
                      Absurdo{"DateSerial(2003, 14, 0)", 0, "2004-01-31"}));

// Random calls of every function the dialect registers, with arguments drawn from values that
// break careless code: each call gives a value or an error of the engine, nothing else.
TEST(ArgumentosAbsurdos, TodasAsFuncoesSobArgumentosAleatorios) {
    BaseDialeto base;
    sqlite3* db = base.db();
    // argumentos is negative for a function that takes a variable number of arguments.
    struct Funcao {
        QByteArray nome;
        int argumentos;
        bool agregada;
    };
    std::vector<Funcao> funcoes;
    {
        sqlite3_stmt* s = nullptr;
        // The list is read from the connection, so a newly registered function is covered without
        // touching this test. The backslash makes the underscore literal, since LIKE would
        // otherwise let it match any character. The ordering matters too: with a fixed seed, the
        // same order gives each function the same arguments.
        ASSERT_EQ(
            sqlite3_prepare_v2(db,
                               "SELECT name, narg, type FROM pragma_function_list WHERE name LIKE 'zov\\_%' "
                               "ESCAPE '\\' ORDER BY name, narg",
                               -1, &s, nullptr),
            SQLITE_OK);
        // SQLite may free the column text at the next step, so the name is copied into a
        // QByteArray here.
        while (sqlite3_step(s) == SQLITE_ROW)
            funcoes.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                               sqlite3_column_int(s, 1),
                               QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 2))) == "a"});
        sqlite3_finalize(s);
    }
    // Keeps the test from passing with nothing to call if the prefix or the registration changes.
    ASSERT_GT(funcoes.size(), 50u);

    const double inf = std::numeric_limits<double>::infinity();
    // 1e-320 is a subnormal, too small for full precision. NaN is left out because SQLite binds it
    // as NULL, which liga already covers.
    const double reais[] = {0.0,  -0.5,  0.5,    2.5,   1e-320, 3e9, -3e9,
                            1e15, -1e15, 9.3e18, 1e308, -1e308, inf, -inf};
    // Includes the values on both sides of the upper 32-bit limit and the two ends of the 64-bit
    // range, where a negation or an addition can overflow.
    const qint64 inteiros[] = {0,
                               1,
                               -1,
                               7,
                               2147483647LL,
                               2147483648LL,
                               -2147483649LL,
                               std::numeric_limits<qint64>::max(),
                               std::numeric_limits<qint64>::min()};
    // Mixes interval names, dates at the edges of the range, unclosed LIKE classes, long masks and
    // bytes that are not valid UTF-8. The array must outlive every statement below, because its
    // texts are bound without a copy.
    const QByteArray textos[] = {"",
                                 "abc",
                                 "d",
                                 "yyyy",
                                 "ww",
                                 "h",
                                 "s",
                                 "q",
                                 "+-",
                                 "--+",
                                 "1e99999",
                                 "&HFFFFFFFFFFFFFFFFFFFF",
                                 "9999-12-31 23:59:59",
                                 "0100-01-01",
                                 "31/12/9999",
                                 "*a*a*a*a*b",
                                 "[",
                                 "[!",
                                 QByteArray(300, 'a'),
                                 "0." + QByteArray(500, '0'),
                                 "dddd mmmm yyyy hh:nn:ss AM/PM",
                                 "#,##0.00;(#,##0.00);\"zero\"",
                                 "\xff\xfe\xc3"};

    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failure
    // comes back on the next run. Picking with % keeps that true, as the standard distributions
    // may differ between libraries.
    std::mt19937 sorte(20031215);
    // Binds parameter i, counted from 1, to NULL, a real, an integer, a blob or a text, drawn with
    // about equal chance. SQLITE_STATIC tells SQLite not to copy, which holds because the literal
    // and textos both last longer than the statements.
    const auto liga = [&](sqlite3_stmt* s, int i) {
        switch (sorte() % 5) {
        case 0:
            return sqlite3_bind_null(s, i);
        case 1:
            return sqlite3_bind_double(s, i, reais[sorte() % std::size(reais)]);
        case 2:
            return sqlite3_bind_int64(s, i, inteiros[sorte() % std::size(inteiros)]);
        case 3:
            return sqlite3_bind_blob(s, i, "\x00\xff\x80", 3, SQLITE_STATIC);
        default: {
            const QByteArray& t = textos[sorte() % std::size(textos)];
            return sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_STATIC);
        }
        }
    };

    int chamadas = 0;
    for (const Funcao& f : funcoes) {
        // A function with a fixed count goes through once with exactly that count; a variadic one
        // is tried with 0 to 5 arguments.
        for (int argumentos = f.argumentos < 0 ? 0 : f.argumentos;
             argumentos <= (f.argumentos < 0 ? 5 : f.argumentos); ++argumentos) {
            QByteArray sql;
            if (f.agregada) {
                // An aggregate needs rows to work on, so it gets one column of three bound values.
                // UNION ALL keeps equal values, so there are always three rows. This form passes a
                // single argument whatever f.argumentos says, so an aggregate taking two would
                // stop at the prepare below.
                sql = "SELECT " + f.nome + "(v) FROM (SELECT ? AS v UNION ALL SELECT ? UNION ALL SELECT ?)";
            } else {
                QByteArrayList marcas;
                for (int i = 0; i < argumentos; ++i)
                    marcas << "?";
                sql = "SELECT " + f.nome + "(" + marcas.join(", ") + ")";
            }
            sqlite3_stmt* s = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr), SQLITE_OK) << sql.constData();
            // One prepared statement serves 200 rounds. Each round binds every parameter again, as
            // sqlite3_reset keeps the old values.
            for (int vez = 0; vez < 200; ++vez) {
                for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i)
                    liga(s, i);
                int rc;
                while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                }
                // An error is a valid answer here, provided its message starts with "zov:", the
                // mark of the engine's own errors. The message is read before the reset, while it
                // still belongs to this call.
                if (rc != SQLITE_DONE) {
                    EXPECT_TRUE(QByteArray(sqlite3_errmsg(db)).startsWith("zov:"))
                        << sql.constData() << ": " << sqlite3_errmsg(db);
                }
                // Needed even after an error: SQLite refuses new bindings on a statement that has
                // been stepped and not reset.
                sqlite3_reset(s);
                ++chamadas;
            }
            sqlite3_finalize(s);
        }
    }
    // The 51 functions at least required above, at 200 rounds each, already make 10,200 calls, so
    // a lower total means that rounds were skipped.
    EXPECT_GT(chamadas, 10000);
}

} // namespace
} // namespace zov::engine::dialect::teste
