/*
 * Checks the mask logic without any widget: a mask text is analysed into a Mascara, FiltroTecla
 * applies keys and pastes to an EstadoTexto, and FormatoCampo formats the text on leaving and
 * converts between text and typed value. The large tables run once with "," and once with "." as
 * decimal separator, which is a global setting that the tests put back to ",". The last test
 * covers the wording of refusals.
 */
#include "AmbienteCampos.h"

#include "apoio/DiaDoTeste.h"
#include "core/base/Separadores.h"
#include "engine/Decimal.h"
#include "shell/campos/FiltroTecla.h"
#include "shell/campos/FormatoCampo.h"
#include "shell/campos/Mascara.h"
#include "shell/campos/Recusas.h"
#include "shell/campos/TipoCampo.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace zov::shell {
namespace {

using teste::NoSistema;

// Length limit the controller gives a field: the working mask's length unless the mask has flags.
int Limite(const QString& mascara, const Mascara& m) {
    // "99/99/9999" gives 10. A mask such as "@!" says nothing about length, so it gets a limit
    // that no row comes near.
    return mascara.isEmpty() || mascara.contains(QLatin1Char('@'))
               ? 32000
               : static_cast<int>(m.MascaraInterna.size());
}

// Keys of a row: a character is typed as itself; "\b" is Backspace and "\x7f" Delete.
struct Digitacao {
    // caret and selecao are the start and the length of the selection: 3 and 2 in "25/12/2024"
    // select the month. bipe tells whether at least one key made the filter signal a refusal. It
    // is not set for a character that the mask merely ignores, such as the x in "abc12x34".
    const char* mascara;
    int tipo;
    const char* inicial; // text before the keys
    int caret;
    int selecao;
    const char* teclas;
    const char* esperado;
    bool bipe;
};

std::ostream& operator<<(std::ostream& os, const Digitacao& d) {
    return os << d.mascara << " <- " << d.teclas;
}

// Pairs a row with a separator, so a row is written once, with "," decimals, and runs under both.
class DigitacaoNaMascara : public testing::TestWithParam<std::tuple<Digitacao, const char*>> {
protected:
    // Has to come before the test body, since NoSistema and the filter both depend on the
    // separator in force.
    void SetUp() override { core::DefineSepDecimal(QString::fromLatin1(std::get<1>(GetParam()))); }
    void TearDown() override { core::DefineSepDecimal(QStringLiteral(",")); }
};

TEST_P(DigitacaoNaMascara, KeysGoThroughTheMask) {
    const Digitacao& d = std::get<0>(GetParam());
    const Mascara m = Mascara::Analisa(QString::fromUtf8(d.mascara), d.tipo);
    const FiltroTecla filtro(m, Limite(QString::fromUtf8(d.mascara), m));
    EstadoTexto estado{NoSistema(QString::fromUtf8(d.inicial)), d.caret, d.selecao};
    bool bipe = false;
    for (QChar c : QString::fromUtf8(d.teclas)) {
        // A row's 0x7F is translated into the filter's code for Delete. The other characters, "\b"
        // included, go in by their own code.
        const int codigo = c == QChar(0x7F) ? kTeclaDelete : c.unicode();
        // The call stands on the left of the "or", so the key is applied even when an earlier one
        // has already set bipe. With the sides swapped, the keys after the first refusal would be
        // skipped.
        bipe = filtro.Aplica(estado, codigo) || bipe;
    }
    // Only numbers change their marks with the separator. The dots of "99.999.999/9999-99" belong
    // to the mask and stay.
    EXPECT_EQ(estado.Texto,
              EhNumerico(d.tipo) ? NoSistema(QString::fromUtf8(d.esperado)) : QString::fromUtf8(d.esperado));
    EXPECT_EQ(bipe, d.bipe);
}

// A text that is not yet full is pushed along: 3 typed before "25/1" gives "32/51". Delete at the
// start of "25/12/2024" leaves 5122024, laid out again as "51/22/024". Backspace at the end of
// "1.234" removes the 4, and the grouping mark goes with it: "123". A minus counts only at the
// start of a number, so "12-" stays "12" with a beep. The key strings are not swapped with the
// separator, so "1234,5" under "." types a thousands mark that is taken as the decimal one.
const Digitacao kDigitacoes[] = {
    {"99/99/9999", kData, "", 0, 0, "251", "25/1", false},
    {"99/99/9999", kData, "", 0, 0, "25122024", "25/12/2024", false},
    {"99/99/9999", kData, "", 0, 0, "251220249", "25/12/2024", true},
    // Typed into a full date from a caret inside it: each digit takes the place of the one at the
    // caret and none is pushed off the end; past the end the keys are refused.
    {"99/99/9999", kData, "14/12/2026", 8, 0, "15082025", "14/12/2015", true},
    {"99/99/9999", kData, "15/08/2026", 0, 0, "2109", "21/09/2026", false},
    {"99/99/9999", kData, "15/08/2026", 2, 0, "1", "15/18/2026", false},
    {"99/99/9999", kData, "15/08/2026", 0, 0, "x", "15/08/2026", false},
    {"99/99/9999", kData, "25/1", 0, 0, "3", "32/51", false},
    {"99/9999", kTexto, "03/2026", 0, 0, "04", "04/2026", false},
    {"99/9999", kTexto, "03/2026", 3, 0, "2025", "03/2025", false},
    {"!!", kTexto, "SP", 0, 0, "r", "RP", false},
    {"9999999999", kTexto, "0000772026", 0, 0, "12", "1200772026", false},
    {"99/99/9999", kData, "25/12/2024", 0, 0, "\x7f", "51/22/024", false},
    {"99/99/9999", kData, "25/12/2024", 10, 0, "\b\b\b\b\b", "25/12", false},
    {"99/99/9999", kData, "25/12/2024", 3, 2, "\b", "25/20/24", false},
    {"99/99/9999", kData, "25/12/2024", 0, 10, "3", "3", false},
    {"99/99/99", kData, "", 0, 0, "251224", "25/12/24", false},
    // A separator typed after a part of one digit writes its leading zero, never moves the digits.
    {"99/99/9999", kData, "", 0, 0, "1/11/26", "01/11/26", false},
    {"99/99/9999", kData, "", 0, 0, "3/2/2026", "03/02/2026", false},
    {"99/99/9999", kData, "", 0, 0, "1/", "01/", false},
    {"99/99/99", kData, "", 0, 0, "1/1/26", "01/01/26", false},
    {"99:99", kData, "", 0, 0, "9:30", "09:30", false},
    {"99:99", kTexto, "", 0, 0, "9:30", "09:30", false},
    {"99/9999", kTexto, "", 0, 0, "3/2026", "03/2026", false},
    {"99.999.999/9999-99", kTexto, "", 0, 0, "12.345.67/", "12.345.67", false},
    {"99/99/9999", kData, "25/12/2024", 1, 0, "/", "25/12/2024", false},
    {"99999-999", kTexto, "", 0, 0, "1-", "1", false},
    {"99:99", kData, "", 0, 0, "09a30", "09:30", false},
    {"dd/mmm/yy", kData, "", 0, 0, "25dez24", "25/Dez/24", false},
    {"999.999.999-99", kTexto, "", 0, 0, "12345678909", "123.456.789-09", false},
    {"99.999.999/9999-99", kTexto, "", 0, 0, "12345678000195", "12.345.678/0001-95", false},
    {"99999-999", kTexto, "", 0, 0, "01001000", "01001-000", false},
    {"(999)#999-9999", kTexto, "", 0, 0, "01133334444", "(011)3333-4444", false},
    {"!!!-9999", kTexto, "", 0, 0, "abc1234", "ABC-1234", false},
    {"!!!-9999", kTexto, "", 0, 0, "abc12x34", "ABC-1234", false},
    {"!!", kTexto, "", 0, 0, "spx", "SP", true},
    {"99999-9999", kTexto, "", 0, 0, "43999887766", "43999-8877", true},
    {"(99)99999-9999", kTexto, "", 0, 0, "43999887766", "(43)99988-7766", false},
    {"@!", kTexto, "", 0, 0, "Rua x", "RUA X", false},
    {"@a", kTexto, "", 0, 0, "ABC", "abc", false},
    {"@! @A", kTexto, "", 0, 0, "ab1 c", "AB C", false},
    {"AAA", kTexto, "", 0, 0, "a1b", "ab", false},
    {"NNN", kTexto, "", 0, 0, "a1b", "a1b", false},
    {"I999", kTexto, "", 0, 0, "1a23", "123", false},
    {"999.999.999,99", kNumero, "", 0, 0, "1234", "1.234", false},
    {"999.999.999,99", kNumero, "", 0, 0, "1234,", "1.234,", false},
    {"999.999.999,99", kNumero, "", 0, 0, "1234,500", "1.234,50", true},
    // Full decimals take the key at the caret in place; a full whole part refuses it.
    {"999.999.999,99", kNumero, "1.234,56", 7, 0, "9", "1.234,59", false},
    {"999.999.999,99", kNumero, "1.234,56", 6, 0, "78", "1.234,78", false},
    {"999.999.999,99", kNumero, "1.234,56", 8, 0, "9", "1.234,56", true},
    {"99.999,999", kNumero, "12.345,678", 0, 0, "9", "12.345,678", true},
    {"999.999.999,99", kNumero, "", 0, 0, "1234.5", "1.234,5", false},
    {"999.999.999,99", kNumero, "", 0, 0, "12,3,", "12,3", true},
    {"999.999.999,99", kNumero, "", 0, 0, "12-", "12", true},
    {"999.999.999,99", kNumero, "", 0, 0, "-1234", "-1.234", false},
    {"999.999.999,99", kNumero, "1.234", 5, 0, "\b", "123", false},
    {"99.999,999", kNumero, "", 0, 0, "123456,5", "12.345,5", true},
    {"999", kNumero, "-12", 3, 0, "3", "-12", true},
    {"999", kNumero, "123", 0, 0, "-", "123", true},
    {"999", kNumeroComBarra, "", 0, 0, "1a2", "12", false},
    // A key the mask takes nowhere replaces nothing: the text selected on entering stays whole.
    {"99", kTexto, "19", 0, 2, "X", "19", false},
    {"99/99/9999", kData, "15/08/2026", 0, 10, "a", "15/08/2026", false},
    {"99/99/9999", kData, "15/08/2026", 3, 2, "x", "15/08/2026", false},
    {"999.999.999,99", kNumero, "1.234,50", 0, 8, "x", "1.234,50", false},
    {"!!!-9999", kTexto, "ABC-1234", 4, 4, "z", "ABC-1234", false},
};

// Combine crosses the rows with both separators, so a new row is tested twice without being
// written twice.
INSTANTIATE_TEST_SUITE_P(Separadores, DigitacaoNaMascara,
                         testing::Combine(testing::ValuesIn(kDigitacoes), testing::Values(",", ".")));

// A whole-number box (an odometer): the decimal mark is refused and so are the digits typed right
// after it, which would be a fraction; the thousands mark is the box's own and typing it changes
// nothing. Another key ends the refused run.
TEST(NumeroInteiro, AFractionIsRefusedNeverJoinedToTheInteger) {
    struct Caso {
        const char* separador;
        const char* teclas;
        const char* esperado;
        bool bipe;
    };
    // In "45678,5" and then Backspace and 9, the comma and the 5 are refused, Backspace ends the
    // refused run and removes the 8, and the 9 is taken: 45679, shown as "45.679".
    const Caso casos[] = {
        {",", "45678,5", "45.678", true},   {",", "45.678", "45.678", false}, {",", "45678,5\b9", "45.679", true},
        {",", "2,0", "2", true},            {".", "45678.5", "45,678", true}, {".", "45,678", "45,678", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.separador) + " " + c.teclas);
        core::DefineSepDecimal(QString::fromLatin1(c.separador));
        const Mascara m = Mascara::Analisa(QStringLiteral("999.999.999.999"), kNumero);
        const FiltroTecla filtro(m, static_cast<int>(m.MascaraInterna.size()));
        EstadoTexto estado;
        bool bipe = false;
        for (QChar k : QString::fromUtf8(c.teclas)) {
            // As above, the key must be applied before the earlier result is looked at.
            bipe = filtro.Aplica(estado, k.unicode()) || bipe;
            // Puts the caret behind the last character before the next key.
            estado.Inicio = static_cast<int>(estado.Texto.size());
        }
        EXPECT_EQ(estado.Texto, QString::fromLatin1(c.esperado));
        EXPECT_EQ(bipe, c.bipe);
    }
    // No fixture restores the separator for this test, so it does so itself.
    core::DefineSepDecimal(QStringLiteral(","));
}

// A box with decimals takes the thousands mark typed as the decimal mark ("5.5" is 5,5), until three
// digits after it and then a digit the decimals have no room for, or a decimal mark, show that it was
// a thousands mark: "1.234,56" is what a clerk writes for 1.234,56. A decimal mark typed as itself
// keeps its meaning ("1,234" stays refused at its third decimal).
TEST(NumeroComDecimais, AThousandsMarkTypedIsTakenAsOneWhenTheDigitsAfterItShowIt) {
    struct Caso {
        const char* separador;
        const char* mascara;
        const char* teclas;
        const char* esperado;
        bool bipe;
    };
    // In "1.234,56" the dot is first taken as a decimal mark, giving "1,23". The 4 has no room
    // among two decimals, so the dot becomes a thousands mark: "1.234", and the comma opens the
    // real decimals. "1.2345" with three decimals keeps "1,234", as four digits after a mark make
    // no thousands group. Under "999,99" the whole part has no room for 1234, so the 4 is refused
    // with a beep. "1.23", Backspace and 4 gives "1,24", because the erased digit no longer
    // counts.
    const Caso casos[] = {
        {",", "999.999.999,99", "1.234,56", "1.234,56", false},
        {",", "999.999.999,99", "1.234.567,89", "1.234.567,89", false},
        {",", "999.999.999,99", "-1.234,5", "-1.234,5", false},
        {",", "999.999.999,99", "1.234", "1.234", false},
        {",", "999.999.999,99", "5.5", "5,5", false},
        {",", "999.999.999,99", "12.34", "12,34", false},
        {",", "999.999.999,99", "1,234", "1,23", true},
        {",", "999.999.999,99", "1.23\b4", "1,24", false},
        {",", "999.999,99", "999.999.9", "999.999,9", false},
        {",", "999,99", "1.234", "1,23", true},
        {",", "99.999,999", "1.234,567", "1.234,567", false},
        {",", "99.999,999", "0.005", "0,005", false},
        {",", "99.999,999", "1.2345", "1,234", true},
        {".", "999.999.999,99", "1,234.56", "1,234.56", false},
        {".", "999.999.999,99", "5,5", "5.5", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.separador) + " " + c.mascara + " <- " + c.teclas);
        core::DefineSepDecimal(QString::fromLatin1(c.separador));
        const Mascara m = Mascara::Analisa(QString::fromLatin1(c.mascara), kNumero);
        const FiltroTecla filtro(m, static_cast<int>(m.MascaraInterna.size()) + 1);
        EstadoTexto estado;
        bool bipe = false;
        for (QChar k : QString::fromUtf8(c.teclas))
            bipe = filtro.Aplica(estado, k == u'\b' ? kTeclaBackspace : k.unicode()) || bipe;
        // The expected texts are written in the separator of their own case, so nothing is swapped
        // here.
        EXPECT_EQ(estado.Texto, QString::fromLatin1(c.esperado));
        EXPECT_EQ(bipe, c.bipe);
    }
    core::DefineSepDecimal(QStringLiteral(","));
}

// One paste at the end of inicial. A refused paste is written as esperado equal to inicial.
struct Colagem {
    const char* mascara;
    int tipo;
    const char* inicial;
    const char* colado;
    const char* esperado;
};

class ColarNaMascara : public testing::TestWithParam<std::tuple<Colagem, const char*>> {
protected:
    void SetUp() override { core::DefineSepDecimal(QString::fromLatin1(std::get<1>(GetParam()))); }
    void TearDown() override { core::DefineSepDecimal(QStringLiteral(",")); }
};

// Unlike the typing rows, the pasted text is swapped to the separator in force as well, so a row
// means the same number under both.
TEST_P(ColarNaMascara, PastedTextIsTypedThroughTheMask) {
    const Colagem& c = std::get<0>(GetParam());
    const QString mascara = QString::fromUtf8(c.mascara);
    const Mascara m = Mascara::Analisa(mascara, c.tipo);
    const auto local = [&](const char* t) {
        return EhNumerico(c.tipo) ? NoSistema(QString::fromUtf8(t)) : QString::fromUtf8(t);
    };
    // The caret goes behind the existing text and nothing is selected, so the paste continues it:
    // "25/" and "12/2024" make one date.
    EstadoTexto estado{local(c.inicial), static_cast<int>(local(c.inicial).size()), 0};
    FiltroTecla(m, Limite(mascara, m)).Cola(estado, local(c.colado));
    EXPECT_EQ(estado.Texto, local(c.esperado));
}

// A paste goes in whole or not at all. Eleven digits do not fit the nine of "99999-9999", and
// "-1.234.567,891" has a third decimal, so both leave the box empty. "a1b" is refused under "AAA",
// although typing it gives "ab". Blanks and line ends around the text are dropped, as in " 772026
// ", but a blank inside "1 234" refuses it. Separators that the mask itself has are accepted.
const Colagem kColagens[] = {
    {"999.999.999-99", kTexto, "", "12345678909", "123.456.789-09"},
    {"999.999.999-99", kTexto, "", "123.456.789-09", "123.456.789-09"},
    {"99.999.999/9999-99", kTexto, "", "12345678000195", "12.345.678/0001-95"},
    {"!!!-9999", kTexto, "", "abc-1234", "ABC-1234"},
    {"99/99/9999", kData, "", "25/12/2024", "25/12/2024"},
    {"99/99/9999", kData, "25/", "12/2024\n", "25/12/2024"},
    {"999.999.999,99", kNumero, "", "1.234,56", "1.234,56"},
    {"999.999.999,99", kNumero, "", "-1.234.567,891", ""},
    {"99999-9999", kTexto, "", "43999887766", ""},
    {"999.999.999.999", kNumero, "", "45678,5", ""},
    {"999.999.999.999", kNumero, "", "45.678", "45.678"},
    {"9999999999", kTexto, "", "B-77/2026", ""},
    {"9999999999", kTexto, "", " 772026 ", "772026"},
    {"999.999.999,99", kNumero, "", "R$ 10,00", ""},
    {"999.999.999,99", kNumero, "", "1 234", ""},
    {"AAA", kTexto, "", "a1b", ""},
};

INSTANTIATE_TEST_SUITE_P(Separadores, ColarNaMascara,
                         testing::Combine(testing::ValuesIn(kColagens), testing::Values(",", ".")));

// stuff is the character that fills a short text up to the length of the mask; it is empty when
// nothing is to be filled.
struct Formato {
    const char* mascara;
    int tipo;
    const char* stuff;
    const char* texto;
    const char* esperado;
};

class FormatoAoSair : public testing::TestWithParam<std::tuple<Formato, const char*>> {
protected:
    void SetUp() override { core::DefineSepDecimal(QString::fromLatin1(std::get<1>(GetParam()))); }
    void TearDown() override { core::DefineSepDecimal(QStringLiteral(",")); }
};

TEST_P(FormatoAoSair, FormatTextRewritesTheText) {
    const Formato& f = std::get<0>(GetParam());
    const QString mascara = QString::fromUtf8(f.mascara);
    // The formatter receives the analysed mask and also the mask as written.
    const FormatoCampo formato(Mascara::Analisa(mascara, f.tipo), mascara, QString::fromUtf8(f.stuff));
    const auto local = [&](const char* t) {
        return EhNumerico(f.tipo) ? NoSistema(QString::fromUtf8(t)) : QString::fromUtf8(t);
    };
    EXPECT_EQ(formato.FormatText(local(f.texto)), local(f.esperado));
}

// Filling works from the left, and a text that is too long keeps its end: "1234567" gives "34567",
// while an empty text stays empty. Extra decimals are cut, not rounded: "1.234,567" gives
// "1.234,56", and "1,5E-05", which is 0,000015, gives "0,00001". "-0" keeps its sign. "9999" has
// no thousands mark, so 2024 is not grouped. An impossible date is left as typed.
const Formato kFormatos[] = {
    {"99999", kTexto, "0", "7", "00007"},
    {"99999", kTexto, "0", "", ""},
    {"99999", kTexto, "0", "1234567", "34567"},
    {"999.999.999-99", kTexto, "", "12345678909", "123.456.789-09"},
    {"!!!-9999", kTexto, "", "ABC1234", "ABC-1234"},
    {"999.999.999,99", kNumero, "", "1234,5", "1.234,50"},
    {"999.999.999,99", kNumero, "", "1.234,567", "1.234,56"},
    {"999.999.999,99", kNumero, "", "1234", "1.234,00"},
    {"999.999.999,99", kNumero, "", "-0", "-0,00"},
    {"999.999.999,99", kNumero, "", "0012", "12,00"},
    {"99.999,999", kNumero, "", "12,5", "12,500"},
    {"9,99999", kNumero, "", "1,5E-05", "0,00001"},
    {"9999", kNumero, "", "2024", "2024"},
    {"99/99/9999", kData, "", "251224", "25/12/2024"},
    {"99/99/9999", kData, "", "32/13/2024", "32/13/2024"},
    {"99/99/99", kData, "", "25/12/2024", "25/12/24"},
    {"99:99", kData, "", "0930", "09:30"},
    {"", kMemo, "", "linha 1\nlinha 2", "linha 1\nlinha 2"},
};

INSTANTIATE_TEST_SUITE_P(Separadores, FormatoAoSair,
                         testing::Combine(testing::ValuesIn(kFormatos), testing::Values(",", ".")));

TEST(FormatoAoSair, DayAndMonthTakeTheCurrentYear) {
    const QString mascara = QStringLiteral("99/99/9999");
    const FormatoCampo formato(Mascara::Analisa(mascara, kData), mascara, {});
    // The expected year comes from the program's own idea of today, which this file has fixed, so
    // the test does not depend on the machine's date.
    EXPECT_EQ(formato.FormatText(QStringLiteral("25/12")),
              QStringLiteral("25/12/%1").arg(zov::core::Hoje().year()));
}

TEST(Mascara, AnalysisOfNumericAndDatePatterns) {
    const Mascara dinheiro = Mascara::Analisa(QStringLiteral("999.999.999,99"), kNumero);
    EXPECT_EQ(dinheiro.DigitosInteiros, 9);
    EXPECT_EQ(dinheiro.DigitosDecimais, 2);
    EXPECT_TRUE(dinheiro.AgrupaMilhar);
    // The marks take a place too: eleven digits, two thousands marks and the decimal mark make 14
    // positions.
    EXPECT_EQ(dinheiro.MascaraInterna, QString(14, QLatin1Char('9')));
    // The month becomes one capital and two small letters, so "dez" typed into it reads "Dez". The
    // digits of day and year become plain 9s.
    EXPECT_EQ(Mascara::Analisa(QStringLiteral("dd/mmm/yy"), kData).MascaraInterna,
              QStringLiteral("99/!aa/99"));
    // A date without a mask gets day, month and a year of two digits.
    EXPECT_EQ(Mascara::Analisa(QString(), kData).MascaraInterna, QStringLiteral("99/99/99"));
    // The flags and the blank are taken out wherever they stand, and only X is left as a position.
    // SoLetras stays false because the mask has no "@A".
    const Mascara flags = Mascara::Analisa(QStringLiteral("I@!@a X"), kTexto);
    EXPECT_TRUE(flags.SoMaiusculas && flags.SoMinusculas && !flags.SoLetras);
    EXPECT_EQ(flags.MascaraInterna, QStringLiteral("X"));
}

// An invalid valor means that the text must give no value at all.
struct Conversao {
    const char* mascara;
    int tipo;
    const char* texto;
    QVariant valor;
};

class ValorDoTexto : public testing::TestWithParam<Conversao> {};

TEST_P(ValorDoTexto, TextGivesTheTypedValue) {
    const Conversao& c = GetParam();
    const QString mascara = QString::fromUtf8(c.mascara);
    const FormatoCampo formato(Mascara::Analisa(mascara, c.tipo), mascara, {});
    const QVariant valor = formato.ValorDoTexto(QString::fromUtf8(c.texto));
    // Handled apart, since an invalid result has no type or content to compare.
    if (!c.valor.isValid()) {
        EXPECT_FALSE(valor.isValid()) << valor.toString().toStdString();
        return;
    }
    // The type is compared as well, because QVariant can find numbers of different types equal.
    EXPECT_EQ(valor.metaType(), c.valor.metaType());
    EXPECT_EQ(valor, c.valor);
}

// The rows are written for ",", which this test does not set itself. An empty text is an empty
// string or a zero, but an empty date is no value. Days that do not exist, such as 31/02/2024 and
// 29/02/2023, give none either instead of moving on to the next month. A time alone is a QDateTime
// on 30/12/1899, the zero day of OLE Automation dates.
INSTANTIATE_TEST_SUITE_P(
    Tipos, ValorDoTexto,
    testing::Values(
        Conversao{"", kTexto, "", QString(QLatin1String(""))},
        Conversao{"!!!-9999", kTexto, "ABC-1234", QStringLiteral("ABC-1234")},
        Conversao{"999.999.999,99", kNumero, "", QVariant::fromValue(Decimal(0))},
        Conversao{"999.999.999,99", kNumero, "1.234,50", QVariant::fromValue(Decimal::fromRaw(12345000))},
        Conversao{"999", kNumero, "-12", QVariant::fromValue(Decimal(-12))},
        Conversao{"99/99/9999", kData, "", QVariant()},
        Conversao{"99/99/9999", kData, "25/12/2024", QDate(2024, 12, 25)},
        Conversao{"99/99/9999", kData, "32/13/2024", QVariant()},
        Conversao{"99/99/9999", kData, "31/02/2024", QVariant()},
        Conversao{"99/99/9999", kData, "29/02/2023", QVariant()},
        Conversao{"999.999.999,99", kNumero, "-1.234,50", QVariant::fromValue(Decimal::fromRaw(-12345000))},
        Conversao{"99:99", kData, "09:30", QDateTime(QDate(1899, 12, 30), QTime(9, 30))}));

// The way back from value to text. Null shows as empty, and a date given as text is trimmed and
// gets its four-digit year.
TEST(TextoDoValor, ValuesWrittenByCodeAreShownInTheMask) {
    core::DefineSepDecimal(QStringLiteral(","));
    const auto texto = [](const char* mascara, int tipo, const QVariant& valor) {
        const QString m = QString::fromUtf8(mascara);
        return FormatoCampo(Mascara::Analisa(m, tipo), m, {}).TextoDoValor(valor);
    };
    EXPECT_EQ(texto("999.999.999,99", kNumero, QVariant::fromValue(Decimal::fromRaw(12345000))), "1.234,50");
    EXPECT_EQ(texto("999.999.999,99", kNumero, 1234.5), "1.234,50");
    // So small a double is often written as 1e-05; the box must show plain decimals.
    EXPECT_EQ(texto("9,99999", kNumero, 0.00001), "0,00001");
    EXPECT_EQ(texto("99/99/9999", kData, QDate(2024, 12, 25)), "25/12/2024");
    EXPECT_EQ(texto("99/99/9999", kData, QStringLiteral(" 25/12/24 ")), "25/12/2024");
    EXPECT_EQ(texto("99:99", kData, QDateTime(QDate(1899, 12, 30), QTime(9, 30))), "09:30");
    EXPECT_EQ(texto("99/99/9999", kData, QVariant()), "");
    // The mask adds its hyphen to a text written by code but leaves the letters as they are.
    // Capitals come from typing, which turns the same characters into "ABC-1234".
    EXPECT_EQ(texto("!!!-9999", kTexto, QStringLiteral("abc1234")), "abc-1234");
}

// A refusal names its box by the caption as a sentence reads on: without the caption's closing colon
// or question mark, and the adjective agrees with the caption's noun.
TEST(NomeNaRecusa, SemPontuacaoFinalDaLegenda) {
    struct Caso {
        const char* legenda;
        const char* nome;
        const char* incompleto;
    };
    // Repeated marks and the blanks between them go too, so "Ativo ? :" becomes "Ativo". An empty
    // caption is replaced by "O campo", so the sentence still has a subject.
    const Caso casos[] = {
        {"Pago?", "Pago", "Pago incompleto! Digite todos os algarismos do formato 99."},
        {"Contratação:", "Contratação", "Contratação incompleta! Digite todos os algarismos do formato 99."},
        {"Ativo ? :", "Ativo", "Ativo incompleto! Digite todos os algarismos do formato 99."},
        {"", "O campo", "O campo incompleto! Digite todos os algarismos do formato 99."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.legenda);
        EXPECT_EQ(NomeNaRecusa(QString::fromUtf8(c.legenda)), QString::fromUtf8(c.nome));
        // Receives the raw caption, not the cleaned name, so TextoIncompleto has to do the
        // cleaning as well.
        EXPECT_EQ(TextoIncompleto(QString::fromUtf8(c.legenda), QStringLiteral("99")), QString::fromUtf8(c.incompleto));
    }
}

} // namespace
} // namespace zov::shell
