/*
 * Checks the date and time rules: reading typed text as a date, telling whether a value counts as
 * empty, accepting an hour, turning an input mask into a format, and judging a period. The clock
 * is replaced once, during static initialisation and before a test runs, so the row that depends
 * on the current year gets a fixed one. The remaining cases are tables of input and expected
 * result that share no state.
 */
#include "core/base/Datas.h"
#include "core/base/Costuras.h"
#include "core/base/Periodo.h"
#include "core/base/Relogio.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {
// Every test of this file reads one day, whenever it runs.
const auto kDiaFixado =
    zov::core::costuras::Relogio.EmTeste([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 30)); });
} // namespace

using namespace zov::core;

// Text that is not a possible date comes back unchanged as a string, not as an invalid date:
// 31/02/2020 stays text, and a bad hour such as 25:00 spoils the good date before it. Two-digit
// years fall in two centuries, 24 in 2024 and 30 in 1930. A time alone lands on 30 December 1899,
// the day of date value 0. Blank text gives a null QVariant.
TEST(TextoParaData, DiaPrimeiro) {
    const struct {
        const char* texto;
        QVariant esperado;
    } casos[] = {
        {"25/12/1998", QDate(1998, 12, 25)},
        {"5-1-24", QDate(2024, 1, 5)},
        {"1.2.30", QDate(1930, 2, 1)},
        {"2/1/100", QDate(100, 1, 2)},
        {" 25/12/1998 10:30 ", QDateTime(QDate(1998, 12, 25), QTime(10, 30))},
        {"10:30:15", QDateTime(QDate(1899, 12, 30), QTime(10, 30, 15))},
        {"31/02/2020", QStringLiteral("31/02/2020")},
        {"25/12/1998 25:00", QStringLiteral("25/12/1998 25:00")},
        {"abc", QStringLiteral("abc")},
        {"   ", QVariant()},
        {"", QVariant()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoParaData(c.texto), c.esperado) << c.texto;
    // A day and month without a year take the current one, so the expected value asks Hoje()
    // instead of naming a year.
    EXPECT_EQ(TextoParaData(QStringLiteral("25/12")), QDate(zov::core::Hoje().year(), 12, 25));
}

// Emptiness depends on the type held: zero and false are empty as numbers and booleans, yet
// midnight as a QTime is not. Among valid dates, 2 January 100 stands for empty, while the day
// after it does not.
TEST(Vazio, PorTipoDeValor) {
    const struct {
        QVariant valor;
        bool vazio;
    } casos[] = {
        {QVariant(), true},
        {QStringLiteral("   "), true},
        {QString(), true},
        {QStringLiteral(" a"), false},
        {QDate(1899, 12, 30), false}, // date value 0 is a real date
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), false},
        {QDate(100, 1, 2), true},
        {QDate(100, 1, 3), false},
        {QDate(), true},
        {0, true},
        {0.0, true},
        {false, true},
        {true, false},
        {5, false},
        {-0.5, false},
        {QTime(0, 0), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Vazio(c.valor), c.vazio) << c.valor.toString().toStdString() << " " << c.valor.typeName();
}

// Separators are optional, since 2359 and 23:59:59 both pass, but the number of digits counts:
// 7:30 leaves three and 12345 has five, and both fail. No value at all is accepted, so a required
// hour needs its own check.
TEST(ValidaHora, Tabela) {
    const struct {
        QVariant valor;
        bool valida;
    } casos[] = {
        {QStringLiteral("2359"), true},
        {QStringLiteral("23:59:59"), true},
        {QStringLiteral("24:00"), false},
        {QStringLiteral("12:60"), false},
        {QStringLiteral("12:00:60"), false},
        {QStringLiteral("7:30"), false}, // three characters once cleaned
        {QStringLiteral("10:30 PM"), true},
        {QStringLiteral("12345"), false},
        {QStringLiteral(""), true},
        {QVariant(), true},
        {QDateTime(QDate(2024, 1, 1), QTime(23, 59, 58)), true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaHora(c.valor), c.valida) << c.valor.toString().toStdString();
}

// Each group of nines takes the next letters in order, and a colon mask takes hours, minutes and
// seconds whatever the date order. An empty mask gives dd/mm/yy even when the month comes first,
// and a mask without nines stays as it is.
TEST(FormatoMascara, OrdemDasLetras) {
    const struct {
        const char* mascara;
        OrdemData ordem;
        const char* esperado;
    } casos[] = {
        {"99/99/9999", OrdemData::DiaMesAno, "dd/mm/yyyy"},
        {"99/99/9999", OrdemData::MesDiaAno, "mm/dd/yyyy"},
        {"99/99/99", OrdemData::MesDiaAno, "mm/dd/yy"},
        {"99:99", OrdemData::DiaMesAno, "hh:mm"},
        {"99:99:99", OrdemData::MesDiaAno, "hh:mm:ss"},
        {"99/99/9999/99", OrdemData::DiaMesAno, "dd/mm/yyyy/99"}, // letters ran out
        {"", OrdemData::MesDiaAno, "dd/mm/yy"},
        {"##/##", OrdemData::DiaMesAno, "##/##"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatoMascara(c.mascara, c.ordem), QString::fromLatin1(c.esperado)) << c.mascara;
    // Without an order argument the day comes first.
    EXPECT_EQ(FormatoMascara(QStringLiteral("99/99/9999")), QStringLiteral("dd/mm/yyyy"));
}

// The one period rule every report window and body refuses by: a missing or impossible date names
// its own end; an end before the start names the order; a one-day period is sound.
TEST(ConfereDatas, Tabela) {
    // The last row ends on 16 March 2025, a later day of the year than the start on 15 March 2026.
    // A comparison that looked at day and month before the year would let it pass. The impossible
    // 30 February is an invalid QDate, so it is refused just like a missing date.
    const QDate dia(2026, 3, 15);
    const struct {
        const char* nome;
        QDate inicio;
        QDate fim;
        FalhaDatas falha;
    } casos[] = {
        {"sound", dia, dia.addDays(30), FalhaDatas::Nenhuma},
        {"one day", dia, dia, FalhaDatas::Nenhuma},
        {"no start", QDate(), dia, FalhaDatas::Inicio},
        {"impossible start", QDate(2026, 2, 30), dia, FalhaDatas::Inicio},
        {"neither: the start first", QDate(), QDate(), FalhaDatas::Inicio},
        {"no end", dia, QDate(), FalhaDatas::Fim},
        {"end before start", dia, dia.addDays(-1), FalhaDatas::Ordem},
        {"end a year before", dia, dia.addYears(-1).addDays(1), FalhaDatas::Ordem},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ConfereDatas(c.inicio, c.fim), c.falha) << c.nome;
        // The yes-or-no form must agree with the detailed one on every row, so that the two cannot
        // drift apart.
        EXPECT_EQ(PeriodoValido(c.inicio, c.fim), c.falha == FalhaDatas::Nenhuma) << c.nome;
    }
}
