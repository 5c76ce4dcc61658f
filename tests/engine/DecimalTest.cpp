/*
 * Checks a fixed-point decimal that holds its value as a 64-bit integer count of ten-thousandths,
 * so 1.5 is raw 15000. Tables of cases written as text go through one parsing helper, and the
 * parameterised tests compare each result with an expected decimal parsed the same way. Rounding
 * at a chosen number of places, rounded products and quotients, and the four operators are covered
 * first; parsing, formatting and conversion from double come last. Plain tests beside the tables
 * pin which exception each out-of-range argument, zero divisor or overflow raises.
 */
#include "engine/ArredondamentoDecimal.h"
#include "engine/Decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using zov::Decimal;

namespace {

// The text must parse, because the optional is dereferenced without a check. Parsing already
// rounds to four places, half to even, so extra digits in a case are gone before the operation
// under test runs.
Decimal d(const char* texto) {
    return *Decimal::parse(QString::fromLatin1(texto), u'.');
}

// Values stay as text so that a half is exactly a half: 1.005 as a double lies slightly below it
// and would hide the difference between the two roundings.
struct CasoArredonda {
    const char* valor;
    int casas;
    const char* paraPar;
    const char* paraCima;
};

class Arredonda : public ::testing::TestWithParam<CasoArredonda> {};

// The two roundings differ only on an exact half whose lower neighbour is even: 2.5 gives 2 and 3,
// while 3.5 gives 4 both ways. Halves round up in magnitude, so -2.5 goes to -3, not -2.
TEST_P(Arredonda, MeiosVaoAoParOuParaLongeDoZero) {
    const CasoArredonda& c = GetParam();
    EXPECT_EQ(d(c.valor).roundHalfEven(c.casas), d(c.paraPar)) << c.valor;
    EXPECT_EQ(d(c.valor).roundHalfUp(c.casas), d(c.paraCima)) << c.valor;
}

// In the last case both columns are zero because 0.00005 becomes 0.0000 while being parsed,
// leaving roundHalfUp no half to raise.
INSTANTIATE_TEST_SUITE_P(
    Casos, Arredonda,
    ::testing::Values(CasoArredonda{"2.5", 0, "2", "3"}, CasoArredonda{"3.5", 0, "4", "4"},
                      CasoArredonda{"-2.5", 0, "-2", "-3"}, CasoArredonda{"-3.5", 0, "-4", "-4"},
                      CasoArredonda{"1.005", 2, "1.00", "1.01"}, CasoArredonda{"1.015", 2, "1.02", "1.02"},
                      CasoArredonda{"1.0051", 2, "1.01", "1.01"}, CasoArredonda{"0.125", 2, "0.12", "0.13"},
                      CasoArredonda{"-0.125", 2, "-0.12", "-0.13"}, CasoArredonda{"7.4999", 0, "7", "7"},
                      CasoArredonda{"0.00005", 4, "0.0000", "0.0000"}));

// Quantity x price to the cent from the exact product: halves to the even cent, a product that is
// just under a half (four places would round it up to the half, then to the odd cent) down.
struct CasoProduto {
    const char* quantidade;
    const char* preco;
    const char* total;
};

class ProdutoAoCentavo : public ::testing::TestWithParam<CasoProduto> {};

TEST_P(ProdutoAoCentavo, ArredondaUmaVezMeiosAoPar) {
    const CasoProduto& c = GetParam();
    EXPECT_EQ(zov::timesRoundHalfEven(d(c.quantidade), d(c.preco), 2), d(c.total)) << c.quantidade << " x " << c.preco;
    EXPECT_EQ(zov::timesRoundHalfEven(d(c.preco), d(c.quantidade), 2), d(c.total)) << "the order of the factors";
}

// For 46.541 x 4.39 the exact 204.31499 gives 204.31; going through four places would make it
// 204.3150, and the half would then go to the even cent, 204.32.
INSTANTIATE_TEST_SUITE_P(
    Meios, ProdutoAoCentavo,
    ::testing::Values(CasoProduto{"0.5", "0.05", "0.02"},        // 0,025: the even cent below
                      CasoProduto{"1.5", "0.05", "0.08"},        // 0,075: the even cent above
                      CasoProduto{"2.5", "0.01", "0.02"},        // 0,025
                      CasoProduto{"46.541", "4.39", "204.31"},   // 204,31499
                      CasoProduto{"30.542", "6.19", "189.05"},   // 189,05498
                      CasoProduto{"10.125", "1", "10.12"},       // 10,125
                      CasoProduto{"10.135", "1", "10.14"},       // 10,135
                      CasoProduto{"-0.5", "0.05", "-0.02"},      // a correction's negative quantity
                      CasoProduto{"-1.5", "0.05", "-0.08"},
                      CasoProduto{"99999.999", "9999.9999", "999999980.00"},
                      CasoProduto{"0", "6.29", "0"}));

TEST(ProdutoAoCentavo, ForaDoIntervaloLancaEstouro) {
    // About half the raw range, so ten times it cannot fit in 64 bits although both factors are
    // valid.
    const Decimal grande = Decimal::fromRaw(std::numeric_limits<std::int64_t>::max() / 2);
    EXPECT_THROW(zov::timesRoundHalfEven(grande, d("10"), 2), std::overflow_error);
    // Four places are all the type stores, so a request for five is refused as an argument error,
    // not rounded.
    EXPECT_THROW(zov::timesRoundHalfEven(d("1"), d("1"), 5), std::invalid_argument);
}

// A share of a month's litres (3 places) or money (2 places) per vehicle, from the exact quotient:
// each quotient below lies just beside a half at its last place, where four places first would make
// it the half and then send it to the even neighbour, the wrong side (worked by hand beside each).
struct CasoQuociente {
    const char* total;
    const char* carros;
    int casas;
    const char* parte;
};

class QuocienteArredondado : public ::testing::TestWithParam<CasoQuociente> {};

TEST_P(QuocienteArredondado, ArredondaUmaVezMeiosAoPar) {
    const CasoQuociente& c = GetParam();
    EXPECT_EQ(zov::dividedRoundHalfEven(d(c.total), d(c.carros), c.casas), d(c.parte)) << c.total << " / " << c.carros;
}

// 1000.41 / 101 is 9.9050495, just over the half, so 9.91 is right; the four-place 9.9050 would
// fall to 9.90. The two negative cases show that the sign may come from either operand without
// changing the magnitude.
INSTANTIATE_TEST_SUITE_P(
    Partes, QuocienteArredondado,
    ::testing::Values(CasoQuociente{"25448.648", "15", 3, "1696.577"}, // 1.696,57653: 4 places give 1.696,5765
                      CasoQuociente{"27857.687", "17", 3, "1638.687"}, // 1.638,68747: 1.638,6875
                      CasoQuociente{"100.006", "11", 3, "9.091"},      // 9,0914545: 9,0915
                      CasoQuociente{"100.003", "13", 3, "7.693"},      // 7,6925384: 7,6925, to the even 7,692
                      CasoQuociente{"1000.41", "101", 2, "9.91"},      // 9,9050495: 9,9050
                      CasoQuociente{"1000.64", "103", 2, "9.71"},      // 9,7149514: 9,7150
                      CasoQuociente{"3074.475", "6", 3, "512.412"},    // 512,4125 is a half: the even
                      CasoQuociente{"3074.481", "6", 3, "512.414"},    // 512,4135: the even above
                      CasoQuociente{"-25448.648", "15", 3, "-1696.577"},
                      CasoQuociente{"25448.648", "-15", 3, "-1696.577"},
                      CasoQuociente{"0", "7", 3, "0"}));

TEST(QuocienteArredondado, DivisorZeroOuCasasForaDoIntervaloLancam) {
    EXPECT_THROW(zov::dividedRoundHalfEven(d("1"), d("0"), 3), std::domain_error);
    EXPECT_THROW(zov::dividedRoundHalfEven(d("1"), d("3"), 5), std::invalid_argument);
    const Decimal grande = Decimal::fromRaw(std::numeric_limits<std::int64_t>::max() / 2);
    // Dividing by 0.1 multiplies by ten, so a quotient can overflow too.
    EXPECT_THROW(zov::dividedRoundHalfEven(grande, d("0.1"), 3), std::overflow_error);
}

struct CasoConta {
    const char* a;
    char op;
    const char* b;
    const char* esperado;
};

class Contas : public ::testing::TestWithParam<CasoConta> {};

TEST_P(Contas, ResultadoComQuatroCasasMeioAoPar) {
    const CasoConta& c = GetParam();
    const Decimal a = d(c.a), b = d(c.b);
    // Any character other than +, - or * falls through to division.
    const Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
    EXPECT_EQ(r, d(c.esperado)) << c.a << c.op << c.b;
}

// The last case multiplies raw values 1234567891234 and 10000000, about 1.23e19 and past the
// signed 64-bit limit, though the rescaled result fits: the intermediate product needs more width
// than the stored value.
INSTANTIATE_TEST_SUITE_P(
    Casos, Contas,
    ::testing::Values(CasoConta{"0.1", '+', "0.2", "0.3"}, CasoConta{"1", '-', "1.0001", "-0.0001"},
                      CasoConta{"0.0001", '*', "0.5", "0.0000"}, // 0.00005 -> even
                      CasoConta{"0.0003", '*', "0.5", "0.0002"}, // 0.00015 -> even
                      CasoConta{"2.5", '*', "4.1", "10.25"}, CasoConta{"1", '/', "3", "0.3333"},
                      CasoConta{"2", '/', "3", "0.6667"}, CasoConta{"0.0001", '/', "2", "0.0000"},
                      CasoConta{"0.0003", '/', "2", "0.0002"}, CasoConta{"-1", '/', "8", "-0.125"},
                      CasoConta{"123456789.1234", '*', "1000", "123456789123.4"}));

TEST(Decimal, TextoComSeparadoresEErros) {
    // Comparing the optional itself with a Decimal makes a failed parse an ordinary mismatch, with
    // no dereference of an empty value.
    EXPECT_EQ(Decimal::parse(u"1.234.567,891", u',', u'.'), Decimal::fromRaw(12345678910));
    EXPECT_EQ(Decimal::parse(u"-0,00005", u',', u'.'), Decimal::fromRaw(0));
    EXPECT_EQ(Decimal::parse(u"0,00015", u',', u'.'), Decimal::fromRaw(2));
    // Nothing at all, a sign without digits, a second decimal separator, letters, and a trailing
    // letter after digits must each give an empty optional, not a partial number.
    for (const char16_t* ruim : {u"", u"-", u"1,2,3", u"abc", u"1.2x"})
        EXPECT_FALSE(Decimal::parse(ruim, u',', u'.').has_value());
    EXPECT_EQ(Decimal::fromRaw(12345678910).format(2, u',', u'.'), QStringLiteral("1.234.567,89"));
    // Formatting sends halves away from zero, unlike parsing: -0.5 shows as -1. Just below the
    // half, -0.4999 shows as 0 with no minus sign left over.
    EXPECT_EQ(Decimal::fromRaw(-5000).format(0, u','), QStringLiteral("-1"));
    EXPECT_EQ(Decimal::fromRaw(-4999).format(0, u','), QStringLiteral("0"));
    EXPECT_EQ(d("0.5").format(4, u','), QStringLiteral("0,5000"));
}

TEST(Decimal, DoubleArredondadoAQuatroCasasEEstouro) {
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2), d("0.3"));
    // 0.00025 is 2.5 ten-thousandths, a half that goes to the even 2.
    EXPECT_EQ(Decimal::fromDouble(0.00025), d("0.0002"));
    EXPECT_DOUBLE_EQ(d("12.3456").toDouble(), 12.3456);
    EXPECT_THROW(Decimal::fromDouble(1e300), std::overflow_error);
    EXPECT_THROW(Decimal::fromRaw(INT64_MAX) + Decimal::fromRaw(1), std::overflow_error);
    EXPECT_THROW(d("1") / d("0"), std::domain_error);
}

} // namespace
