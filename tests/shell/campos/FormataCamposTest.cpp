/*
 * Drives FormataCampos against real Qt widgets in a shown window: keys, clicks, pastes and focus
 * changes go in, and the tests read back the text in the box, the typed value and the signals.
 * Most tests bind the fixture's controller to the middle of three boxes, enter it, act on it and
 * leave it, because a text takes its final format when the focus goes. The decimal separator, the
 * field context, the clipboard, the status line receiver and the mouse pointer are shared by the
 * whole process, so a test that depends on one sets it first. Working focus needs an active
 * window, which the fixture waits for before a test body starts.
 */
#include "AmbienteCampos.h"

#include "apoio/Espera.h"
#include "core/base/Separadores.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "engine/TextoSql.h"
#include "engine/Workspace.h"
#include "engine/TableDef.h"
#include "platform/ui/LinhaEstado.h"
#include "shell/campos/ContextoCampos.h"
#include "shell/campos/ControleCampo.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QCursor>
#include <QTemporaryDir>
#include <QTest>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace zov::shell {
namespace {

// A window with three line edits; the middle one is the field under test.
class CampoNaJanela : public testing::Test {
protected:
    // The application object has to exist before the first QWidget is built. The separator is set
    // here as well as in TearDown, so a test starts from "," whatever ran before it.
    void SetUp() override {
        teste::Aplicacao();
        core::DefineSepDecimal(QStringLiteral(","));
        janela = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(janela.get());
        // Qt's default tab order is the order of creation, so anterior, campo and proximo are
        // neighbours both on the screen and in the tab chain.
        for (QLineEdit** caixa : {&anterior, &campo, &proximo}) {
            *caixa = new QLineEdit(janela.get());
            layout->addWidget(*caixa);
        }
        janela->show();
        janela->activateWindow();
        // Until its window is active, setFocus gives no box the keyboard focus, and the hasFocus
        // checks and the formatting on leaving would have nothing to work on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get(), zov::teste::kGuardaMs));
        // The focus starts outside the field under test, so the first Entra is a real change of
        // focus and campo receives its focus-in event.
        anterior->setFocus(Qt::OtherFocusReason);
    }
    // Both settings are global. The context one test installs is a local of that test, so its
    // pointer must not be left for the next one.
    void TearDown() override {
        ContextoCampos::DefineAtual(nullptr);
        core::DefineSepDecimal(QStringLiteral(","));
    }

    // Binds f to a control, then gives it the type and the mask; a null controle means campo. It
    // returns f so that a test can chain the setter its case needs, such as StuffChar, CtBot or
    // CtScr.
    FormataCampos& Liga(int tipo, const QString& mascara, QWidget* controle = nullptr) {
        f.CtPri(controle ? controle : campo);
        f.DataType(tipo);
        f.Mask(mascara);
        return f;
    }
    // Enters with the Tab reason, on which a line edit selects its whole text: keys typed next
    // replace what was there. With "40" in the box, typing 7 gives "7", not "407".
    void Entra(QWidget* controle = nullptr) { (controle ? controle : campo)->setFocus(Qt::TabFocusReason); }
    // Leaves for the next box by a reason that is neither mouse nor Tab; the tests about the
    // look-up button give their own reason instead.
    void Sai() { proximo->setFocus(Qt::OtherFocusReason); }

    std::unique_ptr<QWidget> janela;
    QLineEdit* anterior = nullptr;
    QLineEdit* campo = nullptr;
    QLineEdit* proximo = nullptr;
    // Declared last, so it is destroyed first, while the boxes it is bound to still belong to a
    // living janela.
    FormataCampos f;
};

// One row of typing: digitado is the text while the box still has the focus, aoSair the text after
// leaving. With mask "99999" and stuff "0", the key 7 shows "7" and leaving turns it into "00007".
struct Edicao {
    int tipo;
    const char* mascara;
    const char* stuff;
    const char* separador;
    const char* teclas;
    const char* digitado;
    const char* aoSair;
};

// GoogleTest prints a failed row through this operator. It finds it by argument lookup, so the
// operator must stay in the namespace of Edicao.
std::ostream& operator<<(std::ostream& os, const Edicao& e) {
    return os << e.mascara << " <- " << e.teclas << " (" << e.separador << ")";
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from CampoNaJanela.
class DigitacaoNaCaixa : public CampoNaJanela, public testing::WithParamInterface<Edicao> {};

// Runs after SetUp has chosen ",", so the row's separator is set here, before the mask is bound
// and the keys are typed. The text is checked twice, before and after the focus leaves, and typing
// must have emitted Alterado.
TEST_P(DigitacaoNaCaixa, TypedTextFollowsTheMaskAndIsFormattedOnLeaving) {
    const Edicao& e = GetParam();
    core::DefineSepDecimal(QString::fromLatin1(e.separador));
    Liga(e.tipo, QString::fromUtf8(e.mascara)).StuffChar(QString::fromUtf8(e.stuff));
    QSignalSpy alterado(&f, &FormataCampos::Alterado);
    Entra();
    QTest::keyClicks(campo, QString::fromUtf8(e.teclas));
    EXPECT_EQ(campo->text(), QString::fromUtf8(e.digitado));
    EXPECT_GT(alterado.count(), 0);
    Sai();
    EXPECT_EQ(campo->text(), QString::fromUtf8(e.aoSair));
}

// Masks are written with "," decimals whatever the separator: "99.999,999" under "." takes "12.5"
// and leaves "12.500". In "1234,5" under ".", the comma is the thousands mark, yet it is taken as
// the decimal mark and gives "1,234.5". Keys without a place are dropped: the ninth digit of
// "251220249" and the third decimal of "1234,500".
INSTANTIATE_TEST_SUITE_P(
    Mascaras, DigitacaoNaCaixa,
    testing::Values(Edicao{kData, "99/99/9999", "", ",", "251220249", "25/12/2024", "25/12/2024"},
                    Edicao{kData, "99:99", "", ",", "0930", "09:30", "09:30"},
                    Edicao{kNumero, "999.999.999,99", "", ",", "1234,500", "1.234,50", "1.234,50"},
                    Edicao{kNumero, "999.999.999,99", "", ".", "1234,5", "1,234.5", "1,234.50"},
                    Edicao{kNumero, "99.999,999", "", ".", "12.5", "12.5", "12.500"},
                    Edicao{kTexto, "99999", "0", ",", "7", "7", "00007"},
                    Edicao{kTexto, "!!!-9999", "", ",", "abc1234", "ABC-1234", "ABC-1234"},
                    Edicao{kTexto, "999.999.999-99", "", ",", "12345678909", "123.456.789-09",
                           "123.456.789-09"},
                    Edicao{kTexto, "@!", "", ",", "Rua x", "RUA X", "RUA X"}));

// Reads the value once after leaving and once while the box still has the focus, under both
// separators.
TEST_F(CampoNaJanela, TypedValuesReadBack) {
    Liga(kNumero, QStringLiteral("999.999.999,99"));
    Entra();
    QTest::keyClicks(campo, QStringLiteral("1234,5"));
    Sai();
    // The raw form counts ten-thousandths: 1234.5 is 12345000, and the -7.25 below is -72500.
    EXPECT_EQ(f.Value().value<Decimal>(), Decimal::fromRaw(12345000));
    core::DefineSepDecimal(QStringLiteral("."));
    // The old text was written with "," decimals. It is cleared before typing under the new
    // separator, so the two never mix.
    campo->clear();
    Entra();
    QTest::keyClicks(campo, QStringLiteral("-7.25"));
    EXPECT_EQ(campo->text(), QStringLiteral("-7.25"));
    EXPECT_EQ(f.Value().value<Decimal>(), Decimal::fromRaw(-72500));
}

// The ten characters of "99/99/9999" become the limit of the box. "@!" holds flags and no
// positions, so it gives no length and the 30 set by hand stands.
TEST_F(CampoNaJanela, MaskSetsTheLengthUnlessItHasFlags) {
    Liga(kData, QStringLiteral("99/99/9999"));
    EXPECT_EQ(campo->maxLength(), 10);
    EXPECT_EQ(f.MaxLength(), 10);
    campo->setMaxLength(30);
    f.Mask(QStringLiteral("@!"));
    EXPECT_EQ(f.MaxLength(), 30);
}

// Each Entra brings the focus back to campo, so each key is tried from the same box. Enter and
// Down must reach the next box and Up the previous one.
TEST_F(CampoNaJanela, EnterAndDownMoveOnUpMovesBackMemoKeepsThem) {
    Liga(kTexto, QString());
    Entra();
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_TRUE(proximo->hasFocus());
    Entra();
    QTest::keyClick(campo, Qt::Key_Down);
    EXPECT_TRUE(proximo->hasFocus());
    Entra();
    QTest::keyClick(campo, Qt::Key_Up);
    EXPECT_TRUE(anterior->hasFocus());

    auto* memo = new QTextEdit(janela.get());
    janela->layout()->addWidget(memo);
    memo->show();
    // The memo gets a controller of its own, so f stays bound to campo. Being a local, m is gone
    // before janela deletes the memo.
    FormataCampos m;
    m.CtPri(memo);
    m.DataType(kMemo);
    memo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(memo, QStringLiteral("a"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("b"));
    // The caret is on the second line, so Up has a line to go to inside the memo and must not take
    // the focus to another box.
    QTest::keyClick(memo, Qt::Key_Up);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\nb"));
}

// A memo shown in a line box has no lines to start or move between: Enter and Down move on, Up
// moves back, as in every other box, and the text stays as typed.
TEST_F(CampoNaJanela, MemoInALineBoxMovesOnLikeAnyBox) {
    Liga(kMemo, QString());
    // Return and the keypad's Enter are different key codes in Qt, so both are tried.
    for (const auto& [tecla, destino] : {std::pair{Qt::Key_Return, proximo}, std::pair{Qt::Key_Enter, proximo},
                                         std::pair{Qt::Key_Down, proximo}, std::pair{Qt::Key_Up, anterior}}) {
        SCOPED_TRACE(tecla);
        Entra();
        QTest::keyClicks(campo, QStringLiteral("Rota centro"));
        QTest::keyClick(campo, tecla);
        EXPECT_TRUE(destino->hasFocus());
        // Read after the focus has moved, so it also shows that leaving did not alter the text.
        EXPECT_EQ(f.Value().toString(), QStringLiteral("Rota centro"));
        campo->clear();
    }
}

// A letter typed into a code box whose text the focus selected is refused, told, and replaces
// nothing: the code stays selected, and a digit typed next replaces it.
TEST_F(CampoNaJanela, ARefusedKeyLeavesTheSelectedTextWhole) {
    Liga(kTexto, QStringLiteral("99"));
    f.StuffChar(QStringLiteral("0"));
    f.NomeDoCampo(QStringLiteral("Secretaria"));
    QStringList linha;
    // The receiver fills a local list by reference, so it has to be taken away again before the
    // test returns.
    platform::LinhaEstado::Define([&linha](const QString& t) { linha << t; });
    campo->setText(QStringLiteral("19"));
    Entra();
    ASSERT_EQ(campo->selectedText(), QStringLiteral("19"));
    QTest::keyClick(campo, 'X');
    EXPECT_EQ(campo->text(), QStringLiteral("19"));
    EXPECT_EQ(campo->selectedText(), QStringLiteral("19"));
    // The whole list is compared, so one refused key must give exactly one message, with the
    // field's name and its mask in it.
    EXPECT_EQ(linha, QStringList{QStringLiteral("Secretaria aceita só o formato 99: a tecla digitada não foi aceita")});
    QTest::keyClick(campo, '2');
    // "19" was still selected, so the digit replaces both characters; a selection lost to the
    // refused X would have left more than "2".
    EXPECT_EQ(campo->text(), QStringLiteral("2"));
    platform::LinhaEstado::Define({});
}

// The mark set on the widget wins over the controller's own lock: Locked(false) cannot open a
// field marked read-only, and once the mark is gone the same field reads as unlocked without
// another call.
TEST_F(CampoNaJanela, ReadOnlyMarkLocksTheField) {
    Liga(kTexto, QStringLiteral("!!!-9999"));
    campo->setText(QStringLiteral("ABC-1234"));
    MarcaSomenteLeitura(campo, true);
    f.Locked(false);
    EXPECT_TRUE(f.Locked());
    Entra();
    // Drops the selection and puts the caret where the characters and Delete would change the text
    // if they got through.
    campo->setCursorPosition(0);
    QTest::keyClicks(campo, QStringLiteral("x9"));
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClick(campo, Qt::Key_Backspace);
    EXPECT_EQ(campo->text(), QStringLiteral("ABC-1234"));
    QTest::keyClick(campo, Qt::Key_End);
    // Moving the caret stays allowed in a locked field: End goes behind the eighth and last
    // character of "ABC-1234".
    EXPECT_EQ(campo->cursorPosition(), 8);
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_TRUE(campo->hasFocus());

    MarcaSomenteLeitura(campo, false);
    EXPECT_FALSE(f.Locked());
    // The caret is still at the end from the End key above, so the first Backspace after unlocking
    // removes the 4.
    QTest::keyClick(campo, Qt::Key_Backspace);
    EXPECT_EQ(campo->text(), QStringLiteral("ABC-123"));
}

// A locked memo of several lines shows its caret and is read with the arrow keys; keys change
// nothing in it.
TEST_F(CampoNaJanela, ALockedMemoIsReadWithTheArrows) {
    auto* memo = new QPlainTextEdit(janela.get());
    janela->layout()->addWidget(memo);
    memo->show();
    FormataCampos m;
    m.CtPri(memo);
    m.DataType(kMemo);
    memo->setPlainText(QStringLiteral("Envio a Empresa\nRUA A, 10\nCentro"));
    m.Locked(true);
    memo->setFocus(Qt::TabFocusReason);
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_Down);
    // Blocks count from 0: two Downs from the first line reach "Centro", block 2.
    EXPECT_EQ(memo->textCursor().blockNumber(), 2);
    EXPECT_TRUE(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard) << "no caret shown";
    QTest::keyClicks(memo, QStringLiteral("x"));
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Envio a Empresa\nRUA A, 10\nCentro"));
    // The same key that was ignored a moment ago must now get in, so the refusal came from the
    // lock and not from the way the memo was set up.
    m.Locked(false);
    QTest::keyClicks(memo, QStringLiteral("x"));
    EXPECT_TRUE(memo->toPlainText().contains(u'x'));
}

// A pasted text is laid out by the mask as if typed, so eleven bare digits receive their dots and
// hyphen. A field without a mask takes the clipboard as it is.
TEST_F(CampoNaJanela, PasteGoesThroughTheMask) {
    Liga(kTexto, QStringLiteral("999.999.999-99"));
    QGuiApplication::clipboard()->setText(QStringLiteral("12345678909"));
    Entra();
    QTest::keySequence(campo, QKeySequence::Paste);
    EXPECT_EQ(campo->text(), QStringLiteral("123.456.789-09"));

    FormataCampos livre;
    livre.CtPri(proximo);
    proximo->setText(QStringLiteral("ab"));
    Entra(proximo);
    // Also drops the selection made on entering, so "X.Y" goes in between a and b instead of
    // replacing them.
    proximo->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("X.Y"));
    QTest::keySequence(proximo, QKeySequence::Paste);
    EXPECT_EQ(proximo->text(), QStringLiteral("aX.Yb"));
}

TEST_F(CampoNaJanela, CopyAndCutUseTheClipboard) {
    Liga(kData, QStringLiteral("99/99/9999"));
    campo->setText(QStringLiteral("25/12/2024"));
    Entra();
    campo->setSelection(0, 2);
    QTest::keySequence(campo, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("25"));
    QTest::keySequence(campo, QKeySequence::Cut);
    // The text left after the cut is laid out again by the mask: the digits 12 and 2024 close up
    // to 122024, shown as "12/20/24".
    EXPECT_EQ(campo->text(), QStringLiteral("12/20/24"));
    campo->setSelection(0, 2);
    // Shift+Delete is the older shortcut for Cut. It takes the first "12", and the remaining 2024
    // becomes "20/24".
    QTest::keyClick(campo, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
    EXPECT_EQ(campo->text(), QStringLiteral("20/24"));
}

// SetOriginalValue(true) asks for the next value written to be kept as the original. That write
// uses up the request, so the second value changes Value but not OriginalValue.
TEST_F(CampoNaJanela, OriginalValueIsTakenOnce) {
    Liga(kTexto, QString());
    f.SetOriginalValue(true);
    f.Value(QStringLiteral("ABC"));
    EXPECT_EQ(f.OriginalValue(), QVariant(QStringLiteral("ABC")));
    EXPECT_FALSE(f.SetOriginalValue());
    f.Value(QStringLiteral("XYZ"));
    EXPECT_EQ(f.OriginalValue(), QVariant(QStringLiteral("ABC")));
    EXPECT_EQ(f.Value(), QVariant(QStringLiteral("XYZ")));
}

TEST_F(CampoNaJanela, ValueLetIsNoEditTextLetIs) {
    Liga(kNumero, QStringLiteral("999.999.999,99"));
    QSignalSpy alterado(&f, &FormataCampos::Alterado);
    bool priVezDuranteEscrita = false;
    // textChanged is delivered inside the write itself, so this samples PriVez at the moment the
    // controller changes the box.
    QObject::connect(campo, &QLineEdit::textChanged, [&] { priVezDuranteEscrita = f.PriVez(); });
    f.Value(QVariant::fromValue(Decimal::fromRaw(12345000)));
    EXPECT_EQ(campo->text(), QStringLiteral("1.234,50"));
    EXPECT_TRUE(priVezDuranteEscrita);
    EXPECT_FALSE(f.PriVez());
    // A value written by code is no edit and must not emit Alterado. Text, just below, counts as
    // one and emits it once.
    EXPECT_EQ(alterado.count(), 0);
    f.Text(QStringLiteral("7"));
    EXPECT_EQ(campo->text(), QStringLiteral("7,00"));
    EXPECT_EQ(alterado.count(), 1);
}

// A field never written to still answers by type: text gives an empty QString, a number gives
// Decimal zero, and a date gives an invalid QVariant because no date can stand for empty.
TEST_F(CampoNaJanela, EmptyValuesOfANewField) {
    const auto valorNovo = [](int tipo) {
        FormataCampos novo;
        QLineEdit caixa;
        novo.CtPri(&caixa);
        novo.DataType(tipo);
        return novo.Value();
    };
    EXPECT_EQ(valorNovo(kTexto).typeId(), QMetaType::QString);
    EXPECT_EQ(valorNovo(kTexto).toString(), QString());
    EXPECT_EQ(valorNovo(kNumero).value<Decimal>(), Decimal(0));
    EXPECT_FALSE(valorNovo(kData).isValid());
}

TEST_F(CampoNaJanela, DateValueLetAndGet) {
    Liga(kData, QStringLiteral("99/99/9999"));
    f.Value(QDate(2024, 12, 25));
    EXPECT_EQ(campo->text(), QStringLiteral("25/12/2024"));
    EXPECT_EQ(f.Value(), QVariant(QDate(2024, 12, 25)));
    f.Value(QVariant());
    EXPECT_EQ(campo->text(), QString());
    // Written straight into the box, past the controller. Leaving keeps an impossible date as it
    // stands, so the user can correct it, while Value reports null.
    campo->setText(QStringLiteral("32/13/2024"));
    Entra();
    Sai();
    EXPECT_EQ(campo->text(), QStringLiteral("32/13/2024"));
    EXPECT_TRUE(f.Value().isNull());
}

// For a numeric field with a fixed list the value is the item's position, counted from 0: Álcool
// 0, Gasolina 1, Diesel 2. The position -1 means that nothing is chosen and empties the box.
TEST_F(CampoNaJanela, FixedListPositions) {
    Liga(kNumero, QString());
    f.ListFields(QStringLiteral("Álcool|Gasolina|Diesel\tS10"));
    f.Value(1);
    EXPECT_EQ(campo->text(), QStringLiteral("Gasolina"));
    EXPECT_EQ(f.Value(), QVariant(1));
    // There is no item 5, so the write is ignored and the box keeps Gasolina.
    f.Value(5);
    EXPECT_EQ(campo->text(), QStringLiteral("Gasolina"));
    Entra();
    QTest::keyClick(campo, Qt::Key_Down);
    // A tab inside an item is shown as three no-break spaces.
    EXPECT_EQ(campo->text(), QStringLiteral("Diesel") + QString(3, QChar(0xA0)) + QStringLiteral("S10"));
    // A letter jumps to the item that begins with it, in either case: g finds Gasolina.
    QTest::keyClicks(campo, QStringLiteral("g"));
    EXPECT_EQ(f.Value(), QVariant(1));
    f.Value(-1);
    EXPECT_EQ(campo->text(), QString());
    EXPECT_EQ(f.Value(), QVariant(-1));
    f.SetOriginalValue(true);
    f.Value(-2);
    // -2 is below the lowest position accepted, so nothing was written and the request for an
    // original value is still pending.
    EXPECT_TRUE(f.SetOriginalValue());
}

// The arrows step from the item the box shows, not from the one chosen in it before: a window
// shows each record's item by its text, or writes the text itself.
TEST_F(CampoNaJanela, FixedListStepsFromTheItemShown) {
    // With type kTexto the value is the item's text and not its position, so Value("PR") selects
    // by text.
    Liga(kTexto, QString());
    f.ListFields(QStringLiteral("AC|AL|PR|PE|SP"));
    Entra();
    QTest::keyClick(campo, Qt::Key_Down);
    EXPECT_EQ(campo->text(), QStringLiteral("AC"));
    f.Value(QStringLiteral("PR"));
    QTest::keyClick(campo, Qt::Key_Down);
    EXPECT_EQ(campo->text(), QStringLiteral("PE"));
    f.Value(QStringLiteral("SP"));
    QTest::keyClick(campo, Qt::Key_Up);
    EXPECT_EQ(campo->text(), QStringLiteral("PE"));
    // Bypasses the controller, whose last item was PE. Down must go from the AL now shown to PR,
    // not from PE to SP.
    campo->setText(QStringLiteral("AL"));
    QTest::keyClick(campo, Qt::Key_Down);
    EXPECT_EQ(campo->text(), QStringLiteral("PR"));
}

// The click that brings the focus leaves the whole text selected, so a date typed next replaces
// it; a click into the box that has the focus places the caret as usual.
TEST_F(CampoNaJanela, AClickIntoTheBoxSelectsItsTextAndTypingReplacesIt) {
    Liga(kData, QStringLiteral("99/99/9999"));
    f.Value(QDate(2026, 12, 14));
    campo->setCursorPosition(8);
    // The click points come from the caret's rectangle at positions 8 and 2, measured before any
    // click: one lies in the year, the other just behind the day.
    const QPoint noAno = campo->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    campo->setCursorPosition(2);
    const QPoint noDia = campo->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QTest::mouseClick(campo, Qt::LeftButton, {}, noAno);
    ASSERT_TRUE(campo->hasFocus());
    EXPECT_EQ(campo->selectedText(), QStringLiteral("14/12/2026"));
    // Had the click only placed the caret in the year, these digits would have overwritten from
    // there instead of replacing the whole date.
    QTest::keyClicks(campo, QStringLiteral("15082025"));
    EXPECT_EQ(campo->text(), QStringLiteral("15/08/2025"));
    EXPECT_EQ(f.Value(), QVariant(QDate(2025, 8, 15)));
    QTest::mouseClick(campo, Qt::LeftButton, {}, noDia);
    EXPECT_FALSE(campo->hasSelectedText());
    EXPECT_EQ(campo->cursorPosition(), 2);
    // A full date typed over from a caret inside it takes the places of the digits there, never
    // shifting the others into another date.
    QTest::keyClicks(campo, QStringLiteral("0101"));
    // From position 2 the keys 0, 1, 0, 1 fall on the digits 0, 8, 2, 0 of "08/2025", and the last
    // two digits, 25, stay where they were.
    EXPECT_EQ(campo->text(), QStringLiteral("15/01/0125"));
}

// A box takes no more characters than its field holds: keys past the length are refused, and a
// paste that does not fit is refused whole, never cut.
TEST_F(CampoNaJanela, ATextLongerThanTheFieldIsRefusedNotCut) {
    Liga(kTexto, QStringLiteral("@!"));
    EXPECT_EQ(campo->maxLength(), 32767) << "a mask of flags sets no length";
    f.LimitaAoCampo(10);
    EXPECT_EQ(campo->maxLength(), 10);
    Entra();
    QGuiApplication::clipboard()->setText(QStringLiteral("Portaria 123/2025"));
    QTest::keySequence(campo, QKeySequence::Paste);
    EXPECT_EQ(campo->text(), QString());
    QTest::keyClicks(campo, QStringLiteral("Portaria 123/2025"));
    // The box is full after ten characters: the eight letters, the blank and the first digit. The
    // flag mask still puts them in capitals.
    EXPECT_EQ(campo->text(), QStringLiteral("PORTARIA 1"));

    // A mask's own shorter length stays; a list is never limited (its items are stored whole).
    f.Mask(QStringLiteral("99999"));
    f.LimitaAoCampo(10);
    // The limit only tightens: a mask of five positions is already shorter than ten.
    EXPECT_EQ(campo->maxLength(), 5);
    FormataCampos lista;
    lista.CtPri(proximo);
    lista.ListFields(QStringLiteral("1-Em uso|4-Inservível ou Irrecuperável (sucata)"));
    lista.LimitaAoCampo(10);
    lista.Value(1);
    EXPECT_EQ(proximo->text(), QStringLiteral("4-Inservível ou Irrecuperável (sucata)"));
}

// An odometer box (whole kilometres): "45678,5" is refused from the decimal mark on, never read as
// 456785; the thousands mark typed is the box's own.
TEST_F(CampoNaJanela, AWholeNumberBoxRefusesAFraction) {
    // The mask has no decimals, so both the comma and the 5 after it are dropped. Grouping is
    // redone as the digits arrive: 45678 shows as "45.678".
    Liga(kNumero, QStringLiteral("999.999.999.999"));
    Entra();
    QTest::keyClicks(campo, QStringLiteral("45678,5"));
    EXPECT_EQ(campo->text(), QStringLiteral("45.678"));
    Sai();
    EXPECT_EQ(f.Value().value<Decimal>(), Decimal(45678));
    campo->clear();
    Entra();
    QTest::keyClicks(campo, QStringLiteral("45.678"));
    EXPECT_EQ(f.Value().value<Decimal>(), Decimal(45678));
    QGuiApplication::clipboard()->setText(QStringLiteral("1234,5"));
    campo->selectAll();
    QTest::keySequence(campo, QKeySequence::Paste);
    // The paste would have replaced the whole selection, so a refused one must leave the old
    // number complete.
    EXPECT_EQ(campo->text(), QStringLiteral("45.678"));
}

// Any number other than zero checks the box, and it reads back as 1: 7 goes in, 1 comes out. A
// null leaves the box as it was, here checked.
TEST_F(CampoNaJanela, CheckBoxValue) {
    auto* caixa = new QCheckBox(janela.get());
    Liga(kCaixaMarcacao, QString(), caixa);
    f.Value(7);
    EXPECT_TRUE(caixa->isChecked());
    EXPECT_EQ(f.Value(), QVariant(1));
    f.Value(QVariant());
    EXPECT_TRUE(caixa->isChecked());
    f.Value(0);
    EXPECT_EQ(f.Value(), QVariant(0));
}

TEST_F(CampoNaJanela, OptionButtonShowsItsIndexInTheGroupLabel) {
    auto* opcao = new QRadioButton(janela.get());
    auto* grupo = new QLabel(janela.get());
    Liga(kBotaoOpcao, QString(), opcao).CtFdo(grupo);
    // The index has to be known before the option is set, because setting it writes the index,
    // after a blank, into the group's label.
    f.BookMark(2);
    f.Value(true);
    EXPECT_TRUE(opcao->isChecked());
    EXPECT_EQ(grupo->text(), QStringLiteral(" 2"));
    EXPECT_EQ(f.Value(), QVariant(true));
}

TEST_F(CampoNaJanela, ScrollBarAndTextFollowEachOther) {
    auto* barra = new QScrollBar(Qt::Horizontal, janela.get());
    barra->setRange(0, 100);
    Liga(kNumeroComBarra, QStringLiteral("999")).CtScr(barra);
    f.SetOriginalValue(true);
    f.Value(500);
    // 500 is outside the bar's range of 0 to 100, so it is not taken as a value and the original
    // is still awaited. The 40 written next is the one recorded.
    EXPECT_TRUE(f.SetOriginalValue());
    f.Value(40);
    EXPECT_EQ(barra->value(), 40);
    EXPECT_EQ(campo->text(), QStringLiteral("40"));
    EXPECT_EQ(f.OriginalValue(), QVariant(40));
    Entra();
    QTest::keyClicks(campo, QStringLiteral("7"));
    EXPECT_EQ(barra->value(), 7);
    // The first 0 makes 70 and is taken; the second would make 700 and is refused.
    QTest::keyClicks(campo, QStringLiteral("00"));
    EXPECT_EQ(campo->text(), QStringLiteral("70")) << "700 is above the bar's maximum";
    EXPECT_EQ(barra->value(), 70);
    barra->setValue(12);
    EXPECT_EQ(campo->text(), QStringLiteral("12"));
}

TEST_F(CampoNaJanela, LeftMovesLabelAndBoxTogether) {
    // Neither janela nor a layout holds this widget, so the positions given by move stay put, and
    // the test deletes it itself.
    auto* livre = new QWidget;
    auto* rotulo = new QLabel(livre);
    auto* caixa = new QLineEdit(livre);
    rotulo->move(400, 10);
    caixa->move(460, 12);
    f.CtPri(caixa);
    f.CtFdo(rotulo);
    f.Left(1000);
    EXPECT_EQ(rotulo->x(), 1000);
    // The distance between label and box is kept: 460 - 400 = 60, so with the label at 1000 the
    // box lands at 1060. Left is the label's position.
    EXPECT_EQ(caixa->x(), 1060);
    EXPECT_EQ(f.Left(), 1000);
    delete livre;
}

TEST_F(CampoNaJanela, LookUpButtonOffersCalendarOrCalculator) {
    auto* botao = new QPushButton(janela.get());
    Liga(kData, QStringLiteral("99/99/9999")).CtBot(botao);
    QSignalSpy calendario(&f, &FormataCampos::OfereceCalendario);
    botao->click();
    EXPECT_EQ(calendario.count(), 1);
    // A read-only field offers nothing: the count stays at 1 after this second click.
    MarcaSomenteLeitura(campo, true);
    botao->click();
    EXPECT_EQ(calendario.count(), 1);

    FormataCampos numero;
    numero.CtPri(proximo);
    numero.DataType(kNumero);
    // The button now serves a second controller as well, and it is the type of that field that
    // turns the click into an offer of the calculator.
    numero.CtBot(botao);
    QSignalSpy calculadora(&numero, &FormataCampos::OfereceCalculadora);
    botao->click();
    EXPECT_EQ(calculadora.count(), 1);
}

// Pressing the field's own look-up button takes the focus from the field without formatting it: the
// user is still working on the value (the calculator starts from what was typed); leaving for
// another field formats as usual.
TEST_F(CampoNaJanela, LookUpButtonClickedWhileLeavingKeepsTheTypedText) {
    auto* botao = new QPushButton(QStringLiteral("..."), janela.get());
    janela->layout()->addWidget(botao);
    // Lets the layout place the new button; before that its rectangle and its global position mean
    // nothing.
    QApplication::processEvents();
    Liga(kNumero, QStringLiteral("999.999.999,99")).CtBot(botao);
    QSignalSpy calculadora(&f, &FormataCampos::OfereceCalculadora);
    Entra();
    QTest::keyClicks(campo, QStringLiteral("1234,5"));
    ASSERT_EQ(campo->text(), QStringLiteral("1.234,5"));

    const QPoint centro = botao->rect().center();
    QCursor::setPos(botao->mapToGlobal(centro));
    // Makes sure that the pointer really rests on the button, the situation this test depends on.
    ASSERT_EQ(QApplication::widgetAt(QCursor::pos()), botao);
    botao->setFocus(Qt::MouseFocusReason); // what the press does in the program: the field is left
    EXPECT_FALSE(campo->hasFocus());
    EXPECT_EQ(campo->text(), QStringLiteral("1.234,5"));
    QTest::mouseClick(botao, Qt::LeftButton, {}, centro);
    EXPECT_TRUE(campo->hasFocus()); // the look-up gives the field its focus back
    EXPECT_EQ(campo->text(), QStringLiteral("1.234,5"));
    EXPECT_EQ(calculadora.count(), 1);

    // Takes the pointer off the button, so the next departure is an ordinary one and must complete
    // "1.234,5" to "1.234,50".
    QCursor::setPos(anterior->mapToGlobal(anterior->rect().center()));
    Entra();
    Sai();
    EXPECT_EQ(campo->text(), QStringLiteral("1.234,50"));
}

// Leaving by the keyboard formats the text even while the mouse pointer rests on the field's button.
TEST_F(CampoNaJanela, TabWithThePointerOnTheButtonStillFormats) {
    auto* botao = new QPushButton(QStringLiteral("..."), janela.get());
    janela->layout()->addWidget(botao);
    QApplication::processEvents();
    Liga(kTexto, QStringLiteral("999")).StuffChar(QStringLiteral("0"));
    f.CtBot(botao);
    QCursor::setPos(botao->mapToGlobal(botao->rect().center()));
    ASSERT_EQ(QApplication::widgetAt(QCursor::pos()), botao);
    Entra();
    QTest::keyClicks(campo, QStringLiteral("2"));
    // The Tab reason is the point here. With the pointer on the button as in the test above, only
    // the reason tells this departure from a press of the mouse.
    proximo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(campo->text(), QStringLiteral("002"));
}

// An index matches when its first field is the bound column, whatever its sign, brackets or letter
// case: "+[Codigo]" and "-CODIGO;Data" both match, "Placa" does not. Of the two matches the later
// one wins.
TEST_F(CampoNaJanela, TableDefKeepsTheLaterMatchingIndex) {
    f.BoundColumn(QStringLiteral("Codigo"));
    f.vgTpTabela = true;
    auto tabela = std::make_unique<engine::TableDef>(QStringLiteral("Veiculo"));
    tabela->Indexes.Append(engine::Index(QStringLiteral("PrimaryKey"), QStringLiteral("+[Codigo]")));
    tabela->Indexes.Append(engine::Index(QStringLiteral("Placa"), QStringLiteral("Placa")));
    tabela->Indexes.Append(engine::Index(QStringLiteral("CodigoData"), QStringLiteral("-CODIGO;Data")));
    f.TableDef(tabela);
    // The call takes over the definition and leaves the caller's pointer empty.
    EXPECT_FALSE(tabela);
    EXPECT_EQ(f.IndexBound(), QStringLiteral("CodigoData"));
}

// A list filter written with the quoting helper reads back the very value, apostrophes included.
TEST_F(CampoNaJanela, FilterReadsBackQuotedValues) {
    // Declared before the engine and the recordset, so the folder is removed only after those
    // locals have gone.
    QTemporaryDir pasta;
    engine::DBEngine motor;
    auto db = motor.Workspaces(0).CreateDatabase(pasta.filePath(QStringLiteral("LISTA.MDB")));
    engine::TableDef t(QStringLiteral("Veiculo"));
    t.Fields.Append(engine::Field(QStringLiteral("Nome"), engine::dbText, 30));
    db->TableDefs().Append(t);
    auto rs = db->OpenRecordset(QStringLiteral("Veiculo"), engine::dbOpenTable);
    Liga(kTexto, {});
    f.RecordSource(rs);
    ASSERT_TRUE(f.RecordSource());
    // The values are chosen to upset a reader of conditions: a single apostrophe, a text of
    // nothing but apostrophes, and an equals sign inside the value.
    for (const QString& valor : {QStringLiteral("O'Brien"), QStringLiteral("''"), QStringLiteral("a = b")}) {
        f.Filter(QStringLiteral("Nome = ") + engine::Aspas(valor));
        // The index of the last condition read, counted from 0: the filter holds one condition, so
        // it is 0.
        ASSERT_EQ(f.UltimoFiltro, 0);
        EXPECT_EQ(f.ValoresFiltro[0].toString(), valor);
    }
    f.Filter({});
    f.RecordSource(rs);
}

// An entry window whose last field has tab index 2 and whose Save button is available.
class JanelaDeEntrada : public ContextoCampos {
public:
    // 2 is entry and 1 is browsing. The test changes it while the context is installed.
    int situacao = 2;
    // Reports the same window here and in JanelaDoCampo, so the field counts as belonging to the
    // active window.
    std::optional<Janela> JanelaAtiva() const override { return Estado(); }
    std::optional<Janela> JanelaDoCampo(const QWidget*) const override { return Estado(); }
    bool SalvarDisponivel() const override { return true; }

private:
    Janela Estado() const { return Janela{1, situacao, 1, false, 2}; }
};

// Leaving emits SaiuDoUltimoCampo only when the box's TabIndex property equals the window's last
// tab index: 1 gives no signal, 2 gives one.
TEST_F(CampoNaJanela, LeavingTheLastFieldAsksForSaveBrowsingDoesNotFormat) {
    JanelaDeEntrada contexto;
    ContextoCampos::DefineAtual(&contexto);
    Liga(kTexto, QStringLiteral("99999")).StuffChar(QStringLiteral("0"));
    QSignalSpy ultimo(&f, &FormataCampos::SaiuDoUltimoCampo);
    campo->setProperty("TabIndex", 1);
    Entra();
    Sai();
    EXPECT_EQ(ultimo.count(), 0);
    campo->setProperty("TabIndex", 2);
    Entra();
    Sai();
    EXPECT_EQ(ultimo.count(), 1);

    // The new state takes effect when the field is entered: the box turns read-only, and leaving
    // does not fill "7" up to "00007".
    contexto.situacao = 1;
    campo->setText(QStringLiteral("7"));
    Entra();
    EXPECT_TRUE(campo->isReadOnly());
    Sai();
    EXPECT_EQ(campo->text(), QStringLiteral("7"));
}

} // namespace
} // namespace zov::shell
