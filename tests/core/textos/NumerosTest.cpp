/*
 * Checks number reading under the session's separators, the largest of a list, the modulo 11
 * digit, and the CPF and CNPJ checks built on such digits. The separators are global state:
 * DefineSepDecimal sets the decimal one and the thousands one with it, and ValorNumerico reads by
 * them. Tests that change them put the comma back at the end.
 */
#include "core/base/Numeros.h"
#include "core/base/Separadores.h"

#include <gtest/gtest.h>

using namespace zov::core;

struct CasoValor {
    const char* sepDecimal;
    const char* texto;
    double esperado;
};

// Thousands separators are removed before the decimal one is read, so with "." as decimal the text
// 1.234,56 becomes 1.23456. Reading stops at the first character that does not fit, as in -3,5kg,
// and text without a number gives 0.
TEST(ValorNumerico, SeparadoresDaSessao) {
    const CasoValor casos[] = {
        {",", "1.234,56", 1234.56},
        {".", "1.234,56", 1.23456}, // the comma goes first, then "." is the decimal point
        {".", "1,000.5", 1000.5},
        {",", " 12 , 5 ", 12.5}, // blanks anywhere are ignored
        {",", "-3,5kg", -3.5},
        {",", "1,5E2", 150.0},
        {",", ",5", 0.5},
        {",", "abc", 0.0},
        {",", "", 0.0},
        {",", "-", 0.0},
    };
    for (const auto& c : casos) {
        DefineSepDecimal(QString::fromLatin1(c.sepDecimal));
        EXPECT_DOUBLE_EQ(ValorNumerico(c.texto), c.esperado) << c.sepDecimal << " " << c.texto;
    }
    // Back to the comma, which the next checks rely on: 2,5 has to read as 2.5.
    DefineSepDecimal(QStringLiteral(","));
    EXPECT_EQ(gSepMilhar, QStringLiteral("."));
    EXPECT_DOUBLE_EQ(ValorOuZero(QString()), 0.0);
    EXPECT_DOUBLE_EQ(ValorOuZero(QStringLiteral("2,5")), 2.5);
    DefineSepDecimal(QStringLiteral("."));
    EXPECT_EQ(gSepMilhar, QStringLiteral(","));
    DefineSepDecimal(QStringLiteral(","));
}

// The thousands separator follows the decimal one: "." beside ",", "," beside anything else.
TEST(Separadores, MilharSegueODecimal) {
    const std::pair<const char*, const char*> casos[] = {
        {",", "."}, {".", ","}, {"'", ","}, {" ", ","}, {"/", ","},
    };
    for (const auto& [decimal, milhar] : casos) {
        DefineSepDecimal(QString::fromUtf8(decimal));
        EXPECT_EQ(gSepDecimal, QString::fromUtf8(decimal));
        EXPECT_EQ(gSepMilhar, QString::fromUtf8(milhar)) << decimal;
    }
    // Leaves the comma for tests that run later in the same process.
    DefineSepDecimal(QStringLiteral(","));
}

// The search starts at zero, so a list of negative numbers gives 0 and not its largest member. The
// result is a float; 3.25 is exact in binary, so plain equality works.
TEST(MaiorValor, PartindoDeZero) {
    EXPECT_EQ(MaiorValor({1.5, 3.25, 2.0}), 3.25f);
    EXPECT_EQ(MaiorValor({-1.0, -2.0}), 0.0f);
    EXPECT_EQ(MaiorValor({}), 0.0f);
}

// The digit is 11 minus the remainder: for 123 that is 11 - 5 = 6. Remainder 0 would give 11 and
// is written as 0. Punctuation and blanks are skipped, and text without digits gives no digit at
// all.
TEST(DigitoModulo11, PesosDoFimParaOInicio) {
    EXPECT_EQ(DigitoModulo11(QStringLiteral("123")), QStringLiteral("6")); // 3*2+2*3+1*4 = 16, r 5
    EXPECT_EQ(DigitoModulo11(QStringLiteral("1.2-3  ")), QStringLiteral("6"));
    EXPECT_EQ(DigitoModulo11(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(DigitoModulo11(QStringLiteral(".-/ ")), QString());
}

struct CasoDocumento {
    const char* texto;
    bool valido;
};

// For 529982247, weights 10 down to 2 sum to 295, remainder 9, so the first digit is 2. With it,
// weights 11 down to 2 sum to 347, remainder 6, so the second is 5. Empty text and all zeros pass,
// so a required field needs its own check.
TEST(ValidaCpf, Tabela) {
    const CasoDocumento casos[] = {
        {"529.982.247-25", true},
        {"52998224725", true},
        {"529.982.247-25  ", true},
        {"529.982.247-26", false},
        {"529.982.247-52", false},
        {"000.000.000-00", true},
        {"", true},
        {"12", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCpf(c.texto), c.valido) << c.texto;
}

// The two wrong endings each break one check digit: 82 the second, 91 the first. Thirteen and
// fifteen digits both fail, while empty text and zeros pass as for the CPF.
TEST(ValidaCnpj, Tabela) {
    const CasoDocumento casos[] = {
        {"11.222.333/0001-81", true},  {"11222333000181", true},
        {"11.222.333/0001-82", false}, {"11.222.333/0001-91", false},
        {"1122233300018", false},      {"112223330001810", false},
        {"00000000000000", true},      {"", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCnpj(c.texto), c.valido) << c.texto;
}
