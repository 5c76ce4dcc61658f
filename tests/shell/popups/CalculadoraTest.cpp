/*
 * Checks the calculator in two ways: as a bare Calculadora pressed button by button, and as the
 * frmGMCalc pop-up driven by keys from a field. The parameterised cases share one path: the mask
 * and starting text go to IniciaCalc, Pressiona turns each character into a button, and the
 * display text is compared. The field tests bind a mask with Liga, set a value, enter the field
 * and only then open the pop-up, because F4 goes to the widget that has the focus. They then check
 * what reaches the field after OK, Esc and a click elsewhere.
 */
#include "AmbientePopups.h"

#include "apoio/Espera.h"
#include "shell/campos/TipoCampo.h"
#include "shell/popups/Calculadora.h"
#include "shell/popups/frmGMCalc.h"

#include <QLabel>
#include <QPushButton>

namespace zov::shell {
namespace {

using teste::CampoComPopup;

// One calculator case. The texts are UTF-8, and decimals are written with a comma. The mask sets
// how many digits fit, so 999,99 leaves room for three integer and two decimal places.
struct Conta {
    const char* mascara;
    const char* inicial;  // the field's text when the calculator opens
    const char* teclas;   // keys typed in the calculator
    const char* visor;    // the display afterwards
};

// GoogleTest uses this operator to print a parameter, so a failing case is reported with its mask,
// starting text and keys.
std::ostream& operator<<(std::ostream& os, const Conta& c) {
    return os << c.mascara << " [" << c.inicial << "] " << c.teclas;
}

class Calculos : public testing::TestWithParam<Conta> {};

// Presses the buttons named by the characters of the key text: digits, "," decimal, operators,
// "=", "%", "r" square root, "s" change sign, "C" clear, "M" memory plus, "m" memory minus,
// "R" memory recall, "L" memory clear.
void Pressiona(Calculadora& conta, const QString& teclas) {
    // Built once, on the first call. Digits are absent because their button is computed from
    // kZero. Any other character missing here is sent as button -1.
    static const QHash<QChar, int> botoes = {
        {u'=', Calculadora::kIgual},      {u',', Calculadora::kSeparador},    {u'/', Calculadora::kDivide},
        {u'*', Calculadora::kMultiplica}, {u'-', Calculadora::kSubtrai},      {u'+', Calculadora::kSoma},
        {u'%', Calculadora::kPercentual}, {u'r', Calculadora::kRaiz},         {u's', Calculadora::kTrocaSinal},
        {u'C', Calculadora::kLimpa},      {u'M', Calculadora::kMemoriaMais},  {u'm', Calculadora::kMemoriaMenos},
        {u'R', Calculadora::kMemoriaLe},  {u'L', Calculadora::kMemoriaLimpa}};
    // This relies on the digit buttons being numbered in sequence from kZero: the character 7
    // presses kZero + 7.
    for (QChar c : teclas)
        conta.Pressiona(c.isDigit() ? Calculadora::kZero + c.digitValue() : botoes.value(c, -1));
}

// The mask is used only for its two digit counts. The decimal separator is set before anything is
// parsed or shown, since the case texts use a comma. A starting text that cannot be parsed counts
// as zero, so a mistyped case shows up as a wrong display.
TEST_P(Calculos, ButtonsGiveTheDisplay) {
    const Conta& c = GetParam();
    core::DefineSepDecimal(QStringLiteral(","));
    const Mascara mascara = Mascara::Analisa(QString::fromUtf8(c.mascara), kNumero);
    Calculadora conta;
    conta.IniciaCalc(Decimal::parse(QString::fromUtf8(c.inicial)).value_or(Decimal(0)), mascara.DigitosInteiros,
                     mascara.DigitosDecimais);
    Pressiona(conta, QString::fromUtf8(c.teclas));
    EXPECT_EQ(conta.Visor(), QString::fromUtf8(c.visor));
}

// What percent does depends on the pending operation: 200-10% takes 10% of 200 away and gives 180,
// while 200/10% divides by 0,1 and gives 2000. In 9999*9= the product 89991 needs five integer
// digits where the mask has four, hence the error text. In 1,234 the 4 replaces the 3 in the
// second decimal place.
INSTANTIATE_TEST_SUITE_P(
    Calculadora, Calculos,
    testing::Values(Conta{"999.999.999,99", "1234,50", "", "1234,50"},
                    Conta{"999.999.999,99", "1234,50", "2", "12342,50"},
                    Conta{"999.999.999,99", "0", ",57", "0,57"},
                    Conta{"999.999.999,99", "0", "1,234", "1,24"},   // further digits overwrite the last place
                    Conta{"9999", "0", "", ""},                      // zero shows as an empty display
                    Conta{"9999", "0", "5+3=", "8"},
                    Conta{"9999", "0", "5++3=", "8"},                // one pending addition
                    Conta{"9999", "0", "200-10%", "180"},
                    Conta{"9999", "0", "200+10%", "220"},
                    Conta{"9999", "0", "200/10%", "2000"},
                    Conta{"9999", "0", "200*10%", "20"},
                    Conta{"9999", "0", ",5", "5"},                   // an integer field has no decimal key
                    Conta{"9999", "0", "9+9C", ""},                  // clear keeps the pending operation
                    Conta{"9999", "0", "9+9C1=", "10"},
                    Conta{"9999", "0", "9+9CC1=", "1"},              // clear twice drops the first operand
                    Conta{"9999", "0", "99999", "9999"},             // digits beyond the mask are ignored
                    Conta{"9999", "0", "9999*9=", "Mask Error"},
                    Conta{"999,99", "0", "2r", "1,41"},
                    Conta{"999,99", "0", "7s", "-7,00"},
                    Conta{"9999", "0", "5M7R", "5"},                 // memory plus, then recall
                    Conta{"9999", "0", "5/0=", "Divisão por zero"},
                    Conta{"9999", "0", "5/0%", "Divisão por zero"},
                    Conta{"9999", "0", "5/0=3+4=", "7"},             // usable again after the error
                    Conta{"9999", "0", "5sr", "-5"}));               // square root refused below zero

// With four integer digits, no decimals and a zero display, the separator, memory recall and
// memory plus all start disabled. Which buttons are enabled is asked again after each change, as
// it follows the current display and memory.
TEST(Calculadora, ButtonsFollowTheDisplayAndTheMemory) {
    Calculadora conta;
    conta.IniciaCalc(Decimal(0), 4, 0);
    EXPECT_FALSE(conta.Habilitado(Calculadora::kSeparador));
    EXPECT_FALSE(conta.Habilitado(Calculadora::kMemoriaLe));
    EXPECT_FALSE(conta.Habilitado(Calculadora::kMemoriaMais));
    Pressiona(conta, QStringLiteral("5s"));
    EXPECT_FALSE(conta.Habilitado(Calculadora::kMemoriaMais)) << "memory plus with a negative display";
    EXPECT_FALSE(conta.Habilitado(Calculadora::kRaiz));
    // The sign goes back to positive before M is pressed, because memory plus is disabled while
    // the display reads -5.
    Pressiona(conta, QStringLiteral("s"));
    Pressiona(conta, QStringLiteral("M"));
    EXPECT_EQ(conta.Memoria(), QStringLiteral("M"));
    EXPECT_TRUE(conta.Habilitado(Calculadora::kMemoriaLe));
    Pressiona(conta, QStringLiteral("L"));
    EXPECT_EQ(conta.Memoria(), QString());
}

class CalculadoraNoCampo : public CampoComPopup {
protected:
    // The field must already have the focus, so call Entra first. The result is null when the
    // pop-up is absent or hidden, and the tests assert on that before using it.
    frmGMCalc* Abre() {
        Tecla(Qt::Key_F4);
        frmGMCalc* calc = popups.Calculadora();
        return calc && calc->isVisible() ? calc : nullptr;
    }
};

TEST_F(CalculadoraNoCampo, KeysWorkOutAValueThatOkWritesInTheMasksFormat) {
    FormataCampos& c = Liga(kNumero, QStringLiteral("999.999.999,99"));
    c.Value(QVariant::fromValue(Decimal::parse(QStringLiteral("1234,5")).value()));
    ASSERT_EQ(campo->text(), QStringLiteral("1.234,50"));
    Entra();
    frmGMCalc* calc = Abre();
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(c.UsouCalculadora());
    EXPECT_EQ(calc->CtTransfer(), &c);
    EXPECT_EQ(calc->lab()->text(), QStringLiteral("1234,50"));
    const QRect caixa(campo->mapToGlobal(QPoint(0, 0)), campo->size());
    // The pop-up is aligned by its right edge, one pixel inside the field's. QRect::bottom() is
    // the last row inside the field, so adding 2 leaves one empty row between them: a field ending
    // at row 119 puts the pop-up's top at 121.
    EXPECT_EQ(calc->geometry().right(), caixa.right() - 1);
    EXPECT_EQ(calc->geometry().top(), caixa.bottom() + 2);

    // The digit joins the integer part even though decimals are already showing, so 1234,50
    // becomes 12342,50.
    Tecla(Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(calc->lab()->text(), QStringLiteral("12342,50"));
    // 12342,50 + 8,5 = 12351,00. The display has no thousands separator; that appears only when
    // the field's mask formats the written value.
    Tecla(Qt::Key_Plus, Qt::KeypadModifier);
    Digita(QStringLiteral("8,5"));
    Tecla(Qt::Key_Equal);
    EXPECT_EQ(calc->lab()->text(), QStringLiteral("12351,00"));
    Tecla(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(calc->isVisible());
    EXPECT_EQ(campo->text(), QStringLiteral("12.351,00"));
    EXPECT_EQ(c.Value().value<Decimal>(), Decimal(12351));
    EXPECT_TRUE(FocoNoCampo());
}

TEST_F(CalculadoraNoCampo, DivisionByZeroShowsAnErrorAndEscLeavesTheField) {
    FormataCampos& c = Liga(kNumero, QStringLiteral("9999"));
    c.Value(QVariant::fromValue(Decimal(5)));
    Entra();
    frmGMCalc* calc = Abre();
    ASSERT_NE(calc, nullptr);
    Digita(QStringLiteral("/0="));
    EXPECT_EQ(calc->lab()->text(), QStringLiteral("Divisão por zero"));
    EXPECT_FALSE(calc->bot(frmGMCalc::kOk)->isEnabled());
    // Return must leave the pop-up open here: the OK button is disabled while the display holds an
    // error.
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(calc->isVisible()) << "an error is never written";
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(calc->isVisible());
    EXPECT_EQ(campo->text(), QStringLiteral("5"));
    EXPECT_TRUE(FocoNoCampo());

    calc = Abre();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->lab()->text(), QStringLiteral("5")) << "each opening starts on the field's value";
    EXPECT_FALSE(calc->bot(Calculadora::kSeparador)->isEnabled());
    Digita(QStringLiteral("C"));
    EXPECT_EQ(calc->lab()->text(), QString());
    // This time the pop-up is closed by a click outside it while its display is empty. The field
    // still reads 5, so closing this way writes nothing. The wait lets the close arrive through
    // the event loop.
    ClicaEm(anterior);
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return !calc->isVisible(); }));
    EXPECT_EQ(campo->text(), QStringLiteral("5"));
}

} // namespace
} // namespace zov::shell
