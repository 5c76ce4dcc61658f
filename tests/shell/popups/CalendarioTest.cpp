/*
 * Drives the calendar pop-up from a date field by keys and by mouse, and checks the Portuguese
 * headings separately without any window. Each field test binds a date mask with Liga, may set a
 * date, enters the field and opens the calendar with F4. The month view then holds the marked day,
 * and the field's text changes only when a day is chosen. The day counted as today is fixed during
 * static initialisation, before any test runs.
 */
#include "AmbientePopups.h"

#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "shell/campos/TipoCampo.h"
#include "shell/popups/CalendarioMes.h"
#include "shell/popups/frmGMCale.h"

#include <QSignalSpy>

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace zov::shell {
namespace {

using teste::CampoComPopup;

class CalendarioNoCampo : public CampoComPopup {
protected:
    // Opens the field's calendar with F4 and returns it.
    frmGMCale* Abre() {
        // F4 goes to the focused widget, so Entra must come first. The calendar is looked up by
        // its field, and that look-up gives null again once the calendar has closed, so fetch the
        // pointer anew for each opening.
        Tecla(Qt::Key_F4);
        frmGMCale* cale = popups.Calendario(*f);
        return cale && cale->isVisible() ? cale : nullptr;
    }
};

// The key walk crosses both a month and a year boundary, so a move that merely changed the day
// number would fail. The last two steps go from 31 December back one day to the 30th and then one
// week to the 23rd.
TEST_F(CalendarioNoCampo, OpensOnTheFieldsMonthAndTheKeysChooseADay) {
    FormataCampos& c = Liga(kData, QStringLiteral("99/99/9999"));
    c.Value(QDate(2024, 12, 25));
    Entra();
    QSignalSpy alterado(&c, &FormataCampos::Alterado);
    frmGMCale* cale = Abre();
    ASSERT_NE(cale, nullptr);
    CalendarioMes* mes = cale->Calendario();
    // Mode 0 is the calendar; the same window class reports 1 when it shows a list.
    EXPECT_EQ(cale->OqMostrar(), 0);
    EXPECT_EQ(Foco(), mes);
    EXPECT_EQ(mes->MesAtual(), 12);
    EXPECT_EQ(mes->AnoAtual(), 2024);
    EXPECT_EQ(mes->DiaMarcado(), QDate(2024, 12, 25));
    const QRect caixa(campo->mapToGlobal(QPoint(0, 0)), campo->size());
    EXPECT_EQ(cale->geometry().right(), caixa.right() - 1);
    EXPECT_EQ(cale->geometry().top(), caixa.bottom() + 2);

    Tecla(Qt::Key_Right);
    Tecla(Qt::Key_Down);                          // 26 + 7 = 2 January 2025
    EXPECT_EQ(mes->MesAtual(), 1);
    Tecla(Qt::Key_PageUp);                        // 2 December 2024
    Tecla(Qt::Key_PageUp, Qt::ControlModifier);   // 2 December 2023
    Tecla(Qt::Key_End);                           // 31 December 2023
    Tecla(Qt::Key_Left);
    Tecla(Qt::Key_Up);                            // 23 December 2023
    Tecla(Qt::Key_Return);
    // The test asks popups for the calendar again and does not use cale, since the window may be
    // gone by now.
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return popups.Calendario(c) == nullptr; }))
        << "the calendar goes when it closes";
    EXPECT_EQ(campo->text(), QStringLiteral("23/12/2023"));
    EXPECT_EQ(c.Value().toDate(), QDate(2023, 12, 23));
    EXPECT_GT(alterado.count(), 0);
    EXPECT_TRUE(FocoNoCampo());
}

TEST_F(CalendarioNoCampo, AnEmptyFieldShowsTodayAndEscWritesNothing) {
    Liga(kData, QStringLiteral("99/99/9999"));
    Entra();
    frmGMCale* cale = Abre();
    ASSERT_NE(cale, nullptr);
    EXPECT_EQ(cale->Calendario()->DiaMarcado(), zov::core::Hoje());
    // A key is handled before Esc, so the test shows that moving the marked day does not touch the
    // empty field.
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Escape);
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return popups.Calendario(*f) == nullptr; }));
    EXPECT_EQ(campo->text(), QString());
    EXPECT_TRUE(FocoNoCampo());
}

// The two-digit year in the mask decides the written text: 15 December 2024 becomes 15/12/24. The
// grid has the month heading in row 0, the weekday initials in row 1 and the first week in row 2,
// all rows being one cell high.
TEST_F(CalendarioNoCampo, AClickOnADayWritesItInTheMasksFormat) {
    FormataCampos& c = Liga(kData, QStringLiteral("99/99/99"));
    c.Value(QDate(2024, 12, 25));
    Entra();
    frmGMCale* cale = Abre();
    ASSERT_NE(cale, nullptr);
    CalendarioMes* mes = cale->Calendario();
    // December 2024 begins on a Sunday: day 1 is in the first column of the third row.
    EXPECT_EQ(mes->CelulaDoDia(1).topLeft(), QPoint(0, 2 * mes->CelulaDoDia(1).height()));
    // A y of one cell height plus 2 lands just inside row 1, the weekday initials.
    QTest::mouseClick(mes, Qt::LeftButton, {}, QPoint(2, mes->CelulaDoDia(1).height() + 2));
    EXPECT_TRUE(cale->isVisible()) << "the weekday row chooses nothing";
    QTest::mouseClick(mes, Qt::LeftButton, {}, mes->CelulaDoDia(15).center());
    EXPECT_EQ(campo->text(), QStringLiteral("15/12/24"));
}

TEST_F(CalendarioNoCampo, TheArrowsPageTheMonthsAcrossTheYear) {
    FormataCampos& c = Liga(kData, QStringLiteral("99/99/9999"));
    c.Value(QDate(2025, 1, 10));
    Entra();
    frmGMCale* cale = Abre();
    ASSERT_NE(cale, nullptr);
    CalendarioMes* mes = cale->Calendario();
    // The two arrows sit in the top corners of the heading, so the points are taken 3 pixels in
    // from each side.
    const QPoint voltar(3, 3);
    QTest::mouseClick(mes, Qt::LeftButton, {}, voltar);
    EXPECT_EQ(mes->MesAtual(), 12);
    EXPECT_EQ(mes->AnoAtual(), 2024);
    const QPoint seguinte(mes->width() - 4, 3);
    QTest::mouseClick(mes, Qt::LeftButton, {}, seguinte);
    QTest::mouseClick(mes, Qt::LeftButton, {}, seguinte);
    EXPECT_EQ(mes->MesAtual(), 2);
    EXPECT_EQ(mes->AnoAtual(), 2025);
    // Going from January 2025 back to December and on to February changes only the month shown.
    // The field keeps its date until a day is chosen.
    EXPECT_EQ(campo->text(), QStringLiteral("10/01/2025"));
}

} // namespace
} // namespace zov::shell

// The month and weekday headings are Portuguese on any station's locale.
TEST(CalendarioTextos, MonthHeadingAndWeekdayInitialsArePortuguese) {
    const struct {
        int mes, ano;
        const char* titulo;
    } casos[] = {{12, 2024, "Dez/2024"}, {3, 2025, "Mar/2025"}, {2, 1999, "Fev/1999"}};
    for (const auto& c : casos)
        EXPECT_EQ(zov::shell::CalendarioMes::TituloMes(c.mes, c.ano), QString::fromUtf8(c.titulo)) << c.titulo;
    QString iniciais;
    // Days are numbered as in Qt, with Monday 1 and Sunday 7, so starting at 7 gives the
    // Sunday-first order of the calendar's columns.
    for (int dia : {7, 1, 2, 3, 4, 5, 6}) iniciais += zov::shell::CalendarioMes::IniciaisSemana(dia);
    EXPECT_EQ(iniciais, QStringLiteral("DSTQQSS"));
}
