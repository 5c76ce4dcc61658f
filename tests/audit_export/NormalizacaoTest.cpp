/*
 * Checks table by table how text and amounts are turned into the form the export files take: names
 * lose accents, dashes, points and double quotes, and amounts get a decimal point with two or
 * three places. The first three suites run one parameterized test per pair of input and expected
 * output. The last two tests loop over local tables, one following a Decimal through TextoDoValor
 * into TIRA or TIRA2, the other giving typed text to ValorDigitado, which may refuse it.
 */
#include "audit_export/arquivos/Normalizacao.h"

#include <gtest/gtest.h>

namespace zov::audit_export {
namespace {

// Both texts are UTF-8 literals and must not be null, because PrintTo streams the input and the
// tests compare the output as a C string.
struct Caso {
    const char* entrada;
    const char* saida;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso.
// Without it a failing case would be shown as raw bytes instead of its input.
void PrintTo(const Caso& c, std::ostream* os) { *os << '"' << c.entrada << '"'; }

class TiraAcentosTest : public ::testing::TestWithParam<Caso> {};
TEST_P(TiraAcentosTest, LimpaNomes) {
    EXPECT_EQ(TiraAcentos(QString::fromUtf8(GetParam().entrada)).toStdString(), GetParam().saida);
}
// Runs are not simply collapsed: two spaces become one but three become two, and two dashes vanish
// while three leave one. The spaces around a dropped dash both stay, so "PEÇAS - ME" ends with two
// spaces in the middle.
INSTANTIATE_TEST_SUITE_P(Casos, TiraAcentosTest,
                         ::testing::Values(Caso{"AUTO-POSTO S.A.", "AUTOPOSTO SA"},
                                           Caso{"LOCADORA ÁGUA  AZUL", "LOCADORA AGUA AZUL"},
                                           Caso{"PEÇAS - ME", "PECAS  ME"}, Caso{"A---B", "A-B"},
                                           Caso{"A--B", "AB"}, Caso{"D'ÁGUA", "D'AGUA"},
                                           // A double quote never reaches a quoted field of the files.
                                           Caso{"POSTO \"BOA VIAGEM\" LTDA.", "POSTO BOA VIAGEM LTDA"},
                                           Caso{"JOSÉ D'ÁVILA  \"ZÉ\"   SILVA", "JOSE D'AVILA ZE  SILVA"},
                                           Caso{"ÁÉÍÓÚÊÔÃÇÕ éçíãõáêÂ", "AEIOUEOACO eciaoaeA"},
                                           // Every accented Latin letter becomes its plain letter.
                                           Caso{"APOIO À SAUDE", "APOIO A SAUDE"},
                                           Caso{"FIAT DOBLÒ", "FIAT DOBLO"}, Caso{"ÀÜ óúôâàü", "AU ouoaau"},
                                           Caso{"ÈÌÒÙ ÄËÏÖ ÑñÝýÿ èìòù", "EIOU AEIO NnYyy eiou"},
                                           Caso{"ØÅ øå", "OA oa"},
                                           // Other characters stay: only the point, the double quote and
                                           // dashes are dropped.
                                           Caso{"Nº 5 ª ½ & ÆÐ", "Nº 5 ª ½ & ÆÐ"}, Caso{"MARCA-", "MARCA"},
                                           Caso{"-", ""}, Caso{"   ", "  "}, Caso{"", ""}));

class TiraTest : public ::testing::TestWithParam<Caso> {};
TEST_P(TiraTest, DinheiroComDuasCasas) {
    EXPECT_EQ(TIRA(QString::fromUtf8(GetParam().entrada)).toStdString(), GetParam().saida);
}
// A missing whole part becomes 0 when decimals follow the comma (",5" gives "0.50"), yet an empty
// text gives ".00" with no zero. Outer spaces are dropped.
INSTANTIATE_TEST_SUITE_P(Casos, TiraTest,
                         ::testing::Values(Caso{"5", "5.00"}, Caso{"12", "12.00"}, Caso{"12,5", "12.50"},
                                           Caso{"1234,56", "1234.56"}, Caso{"-3,5", "-3.50"}, Caso{"0,5", "0.50"},
                                           Caso{",5", "0.50"}, Caso{",55", "0.55"}, Caso{" 7,25 ", "7.25"},
                                           Caso{"1234", "1234.00"}, Caso{"", ".00"}));

class Tira2Test : public ::testing::TestWithParam<Caso> {};
TEST_P(Tira2Test, QuantidadeComTresCasas) {
    EXPECT_EQ(TIRA2(QString::fromUtf8(GetParam().entrada)).toStdString(), GetParam().saida);
}
INSTANTIATE_TEST_SUITE_P(Casos, Tira2Test,
                         ::testing::Values(Caso{"5", "5.000"}, Caso{"1234", "1234.000"}, Caso{"1,5", "1.500"},
                                           Caso{"40,25", "40.250"}, Caso{"12,345", "12.345"}, Caso{"0,5", "0.500"},
                                           Caso{" 3 ", "3.000"}));

// The amount's text handed to TIRA/TIRA2 is made by our code: the same on every station.
TEST(TextoDoValor, SemLocalidadeEArredondadoAsCasasDaRegra) {
    // Ties go to the even digit: at three places 1,2345 gives 1,234 while 1,2355 gives 1,236, and
    // 0,005 at two places gives 0. Trailing zeros are left out, so 5,899 becomes "5,9" and TIRA
    // pads it to "5.90".
    struct {
        const char* valor;
        int casas;
        const char* texto;
        const char* final;
    } const casos[] = {
        {"12,5", 2, "12,5", "12.50"},   {"40", 3, "40", "40.000"},      {"1,2345", 3, "1,234", "1.234"},
        {"1,2355", 3, "1,236", "1.236"}, {"5,899", 2, "5,9", "5.90"},   {"-3,5", 2, "-3,5", "-3.50"},
        {"0,005", 2, "0", "0.00"},       {"1234,56", 2, "1234,56", "1234.56"},
    };
    for (const auto& c : casos) {
        // The parse result is dereferenced unchecked, so each valor in the table must be a
        // readable number.
        const Decimal d = *Decimal::parse(QString::fromUtf8(c.valor));
        const QString texto = TextoDoValor(d, c.casas);
        EXPECT_EQ(texto.toStdString(), c.texto) << c.valor;
        // Any casas other than 2 goes to TIRA2, which writes three places, so rows can only use 2
        // or 3.
        EXPECT_EQ((c.casas == 2 ? TIRA(texto) : TIRA2(texto)).toStdString(), c.final) << c.valor;
    }
}

// An amount typed in a review window: a number with the decimal comma (or point) becomes the form
// the build stores; anything else has no value.
TEST(ValorDigitado, NumeroNaFormaDaConstrucaoOuRecusado) {
    // Excess decimals are refused here, not rounded: "5,899" has no value at two places, though
    // TextoDoValor would round the same amount. A thousands point and a comma with no digit after
    // it are refused too.
    struct {
        const char* digitado;
        int casas;
        const char* forma; // empty: refused
    } const casos[] = {
        {"32,5", 3, "32.500"}, {"32.5", 3, "32.500"}, {"40", 3, "40.000"}, {"12,345", 3, "12.345"},
        {"5,89", 2, "5.89"},   {"5.89", 2, "5.89"},   {",5", 2, "0.50"},   {" 235,6 ", 2, "235.60"},
        {"-3,5", 2, "-3.50"},  {"0", 2, "0.00"},      {"abc", 2, ""},      {"12a", 3, ""},
        {"1.234,56", 2, ""},   {"5,899", 2, ""},      {"1,2345", 3, ""},   {"5,", 2, ""},
        {",", 2, ""},          {"", 2, ""},           {"-", 3, ""},        {"3 5", 3, ""},
    };
    for (const auto& c : casos) {
        const std::optional<QString> forma = ValorDigitado(QString::fromUtf8(c.digitado), c.casas);
        EXPECT_EQ(forma.value_or(QString()).toStdString(), c.forma) << c.digitado;
        // The comparison above sees a refusal and an accepted empty text as equal; this one tells
        // them apart.
        EXPECT_EQ(forma.has_value(), *c.forma != '\0') << c.digitado;
    }
}

} // namespace
} // namespace zov::audit_export
