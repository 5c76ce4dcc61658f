/*
 * Implements the dialect's scalar SQL functions on top of SQLite and registers them, along with
 * the aggregates and lists, on a connection. A call arrives through the kFuncoes table, reads its
 * arguments with helpers such as exigeNumero, exigeLongo and exigeData, computes with C++ or Qt
 * types, and sets a result or a failure on the SQLite context. When a helper returns false it has
 * already set that context result, so the caller must simply return. Null handling depends on
 * order: a function that tests nulo first yields Null, while one that goes straight to a helper
 * reports a Null failure. The + and - functions share soma, which works on Valor and Operando
 * instead of SQLite values so that a chain can feed one step's result into the next. Between
 * calls, the only thing kept is the pattern that fLike leaves with SQLite.
 */
#include "engine/dialect/Funcoes.h"

#include "engine/DbError.h"
#include "engine/Valores.h"
#include "engine/dialect/Agregados.h"
#include "engine/dialect/Argumentos.h"
#include "engine/dialect/Curinga.h"
#include "engine/dialect/Formato.h"
#include "engine/dialect/Valores.h"

#include <QDateTime>
#include <QStringList>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sqlite3.h>

namespace zov::engine::dialect {

using namespace valores;

namespace {

using Args = sqlite3_value**;

constexpr Falha kNulo = Falha::Nulo;
constexpr Falha kTipos = Falha::Tipos;
constexpr Falha kArgumento = Falha::Argumento;
constexpr Falha kEstouro = Falha::Estouro;
constexpr Falha kDivisao = Falha::DivisaoPorZero;

// A numeric argument that must be there; reports the engine's error otherwise (an infinite
// value, as 1e309 gives, is an overflow).
bool exigeNumero(sqlite3_context* ctx, sqlite3_value* v, double& n) {
    // Null is told apart from text that is not a number: the first gives kNulo, the second kTipos.
    // Functions that pass Null through must test nulo before calling here.
    if (nulo(v)) {
        resultaFalha(ctx, kNulo);
        return false;
    }
    const auto x = numero(v);
    if (!x) {
        resultaFalha(ctx, kTipos);
        return false;
    }
    if (!std::isfinite(*x)) {
        resultaFalha(ctx, kEstouro);
        return false;
    }
    n = *x;
    return true;
}

// A count, position or option argument: the number rounded half to even to a whole number in
// a Long's range, as the engine converts it; beyond that range, an overflow.
bool exigeLongo(sqlite3_context* ctx, sqlite3_value* v, qint64& n) {
    // The range is checked after rounding, so 2147483647.4 is accepted and 2147483647.5 overflows.
    // It must also come before the cast, because converting an out-of-range double to an integer
    // is undefined in C++.
    double x;
    if (!exigeNumero(ctx, v, x)) return false;
    x = arredondaPar(x);
    if (x < -2147483648.0 || x > 2147483647.0) {
        resultaFalha(ctx, kEstouro);
        return false;
    }
    n = qint64(x);
    return true;
}

// The first day of the week of Weekday, DateDiff and DatePart: 0 (the system's, Sunday) to 7.
bool exigePrimeiroDia(sqlite3_context* ctx, sqlite3_value* v, int& primeiro) {
    qint64 n;
    if (!exigeLongo(ctx, v, n)) return false;
    if (n < 0 || n > 7) {
        resultaFalha(ctx, kArgumento);
        return false;
    }
    // 0 and 1 both become 1, so diaDaSemana only ever receives 1 to 7 from here.
    primeiro = n == 0 ? 1 : int(n);
    return true;
}

// Reads a date argument. One failed conversion covers two cases, so the value is looked at again
// to report Null as kNulo and anything else that is not a date as kTipos.
bool exigeData(sqlite3_context* ctx, sqlite3_value* v, DataHora& d) {
    const auto x = data(v);
    if (!x) {
        resultaFalha(ctx, nulo(v) ? kNulo : kTipos);
        return false;
    }
    d = *x;
    return true;
}

// ---- text ---------------------------------------------------------------------------------

void fLeft(sqlite3_context* c, int, Args a) {
    qint64 n;
    // A Null text returns before the count is looked at, so a bad count beside it is not reported.
    // A count longer than the text is no error: QString::left then gives the whole text.
    if (nulo(a[0])) return sqlite3_result_null(c);
    if (!exigeLongo(c, a[1], n)) return;
    if (n < 0) return resultaFalha(c, kArgumento);
    resultaTexto(c, texto(a[0]).left(n));
}

void fRight(sqlite3_context* c, int, Args a) {
    qint64 n;
    if (nulo(a[0])) return sqlite3_result_null(c);
    if (!exigeLongo(c, a[1], n)) return;
    if (n < 0) return resultaFalha(c, kArgumento);
    resultaTexto(c, texto(a[0]).right(n));
}

void fMid(sqlite3_context* c, int argc, Args a) {
    // The initial -1 is what QString::mid takes as "up to the end", which is the two-argument
    // form. A -1 passed by the caller is refused below, and that is why the test on n also looks
    // at argc.
    qint64 inicio, n = -1;
    if (nulo(a[0])) return sqlite3_result_null(c);
    if (!exigeLongo(c, a[1], inicio)) return;
    if (argc > 2 && !exigeLongo(c, a[2], n)) return;
    if (inicio < 1 || (argc > 2 && n < 0)) return resultaFalha(c, kArgumento);
    // Positions count from 1 in the dialect and from 0 in Qt: start 2 and length 3 on "abcdef"
    // become mid(1, 3), which is "bcd". A start past the end gives an empty text.
    resultaTexto(c, texto(a[0]).mid(inicio - 1, n));
}

void fLen(sqlite3_context* c, int, Args a) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    // The length is in UTF-16 code units, the same unit Left, Right, Mid and InStr count in, so
    // their positions agree. A character outside the basic plane counts as 2.
    sqlite3_result_int64(c, texto(a[0]).size());
}

// InStr([inicio,] texto, procurado[, modo]): text comparison (case-insensitive) unless modo 0.
void fInStr(sqlite3_context* c, int argc, Args a) {
    qint64 inicio = 1;
    int i = 0;
    // The start position is recognised by the argument count alone: with three or more arguments
    // the first is the start and the texts move along by one. A comparison mode can therefore be
    // given only together with a start.
    if (argc >= 3) {
        if (!exigeLongo(c, a[0], inicio)) return;
        if (inicio < 1) return resultaFalha(c, kArgumento);
        i = 1;
    }
    if (nulo(a[i]) || nulo(a[i + 1])) return sqlite3_result_null(c);
    // A mode that is missing or does not read as a number falls back to 1, the case-insensitive
    // comparison.
    const bool binario = argc == 4 && numero(a[3]).value_or(1) == 0;
    const QString s = texto(a[i]), p = texto(a[i + 1]);
    if (inicio > s.size() + 1 && !p.isEmpty()) return sqlite3_result_int(c, 0);
    const qsizetype pos = s.indexOf(p, inicio - 1, binario ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // indexOf gives -1 when nothing is found, so adding 1 yields both the 1-based position and the
    // 0 that means "not found". The position counts from the start of the text, not from inicio.
    sqlite3_result_int64(c, pos + 1);
}

// Shared shape of the one-argument text functions: Null in gives Null out, anything else is read
// as text and handed to f.
template <typename F> void textoParaTexto(sqlite3_context* c, Args a, F f) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    resultaTexto(c, f(texto(a[0])));
}

// Strips only the blank U+0020 from the chosen ends; tabs and line breaks stay, unlike with
// QString::trimmed. For a text made only of blanks the first loop brings ini up to fim, the second
// stops at once and the result is empty.
QString semEspacos(QString s, bool esquerda, bool direita) {
    qsizetype ini = 0, fim = s.size();
    if (esquerda)
        while (ini < fim && s[ini] == u' ')
            ++ini;
    if (direita)
        while (fim > ini && s[fim - 1] == u' ')
            --fim;
    return s.mid(ini, fim - ini);
}

void fTrim(sqlite3_context* c, int, Args a) {
    textoParaTexto(c, a, [](QString s) { return semEspacos(s, true, true); });
}
void fLTrim(sqlite3_context* c, int, Args a) {
    textoParaTexto(c, a, [](QString s) { return semEspacos(s, true, false); });
}
void fRTrim(sqlite3_context* c, int, Args a) {
    textoParaTexto(c, a, [](QString s) { return semEspacos(s, false, true); });
}
void fUCase(sqlite3_context* c, int, Args a) {
    textoParaTexto(c, a, [](QString s) { return s.toUpper(); });
}
void fLCase(sqlite3_context* c, int, Args a) {
    textoParaTexto(c, a, [](QString s) { return s.toLower(); });
}

void fSpace(sqlite3_context* c, int, Args a) {
    qint64 n;
    if (!exigeLongo(c, a[0], n)) return;
    if (n < 0) return resultaFalha(c, kArgumento);
    // The size is checked before the string is built, so a huge count fails without allocating
    // anything.
    if (n > kTextoMaximo) return resultaFalha(c, Falha::Cadeia);
    resultaTexto(c, QString(n, u' '));
}

void fChr(sqlite3_context* c, int, Args a) {
    qint64 n;
    if (!exigeLongo(c, a[0], n)) return;
    // The range is that of one UTF-16 code unit, so the cast to char16_t loses nothing.
    if (n < 0 || n > 65535) return resultaFalha(c, kArgumento);
    resultaTexto(c, QString(QChar(char16_t(n))));
}

void fAsc(sqlite3_context* c, int, Args a) {
    // Null is a failure here rather than a Null result, and so is an empty text, which has no
    // first character to read.
    if (nulo(a[0])) return resultaFalha(c, kNulo);
    const QString s = texto(a[0]);
    if (s.isEmpty()) return resultaFalha(c, kArgumento);
    sqlite3_result_int(c, s[0].unicode());
}

// Str: "." decimal whatever the workstation, a leading blank for a positive number.
void fStr(sqlite3_context* c, int, Args a) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    double n;
    if (!exigeNumero(c, a[0], n)) return;
    // The comma is replaced first so that the tests for a leading zero need to know only one
    // decimal sign. The zero before the point is then dropped: 0.5 becomes " .5" and -0.5 becomes
    // "-.5". Zero itself also gets the leading blank, because the test is n >= 0.
    QString s = textoDeNumero(n).replace(u',', u'.');
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    resultaTexto(c, n >= 0 ? u' ' + s : s);
}

// Val: the number at the start of the text, "." decimal, blanks ignored; 0 when none.
void fVal(sqlite3_context* c, int, Args a) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    if (numerico(a[0])) return sqlite3_result_value(c, a[0]);
    QString s = texto(a[0]);
    // Blanks are removed everywhere, not only at the start, so "1 2 3abc" is read as 123.
    s.remove(u' ').remove(u'\t').remove(u'\n').remove(u'\r');
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        // Takes hexadecimal digits up to the first other character: "&HFFxyz" gives 255. A prefix
        // with no digit after it gives 0, and a value beyond a signed 64-bit integer is an
        // overflow.
        int fim = 2;
        while (fim < s.size() && QStringLiteral("0123456789abcdefABCDEF").contains(s[fim]))
            ++fim;
        if (fim == 2) return sqlite3_result_int(c, 0);
        bool ok = false;
        const qint64 n = s.mid(2, fim - 2).toLongLong(&ok, 16);
        if (!ok) return resultaFalha(c, kEstouro);
        return resultaNumero(c, double(n));
    }
    // The scan moves i to the end of the longest prefix shaped like a number: a sign, digits, a
    // point with more digits, then an exponent. Only that prefix is handed to strtod.
    int i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) ++i;
    while (i < s.size() && s[i].isDigit())
        ++i;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && s[i].isDigit())
            ++i;
    }
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        // The exponent is tried with a separate index, and i advances only if a digit follows. So
        // "12e" stays 12, while "1d3" is rewritten as "1e3" and gives 1000; the rewrite is needed
        // because strtod does not know "d" as an exponent mark.
        int j = i + 1;
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+')) ++j;
        if (j < s.size() && s[j].isDigit()) {
            while (j < s.size() && s[j].isDigit())
                ++j;
            s[i] = u'e';
            i = j;
        }
    }
    // strtod reads the digits as they are ("." decimal, whatever the locale) and says ERANGE on
    // overflow; a number too small to hold is 0.
    const QByteArray numero = s.left(i).toLatin1();
    // strtod sets errno on failure but does not clear it on success, so an old ERANGE would
    // otherwise be taken for this call's. When fim has not moved, no number was read, as with
    // "abc" or a lone "-".
    errno = 0;
    char* fim = nullptr;
    const double d = std::strtod(numero.constData(), &fim);
    if (fim == numero.constData()) return sqlite3_result_int(c, 0);
    if (!std::isfinite(d) || (errno == ERANGE && std::fabs(d) > 1.0)) return resultaFalha(c, kEstouro);
    resultaNumero(c, d);
}

void fCStr(sqlite3_context* c, int, Args a) {
    if (nulo(a[0])) return resultaFalha(c, kNulo);
    resultaTexto(c, texto(a[0]));
}

// Rounds first and checks the range afterwards: with a limit of 32767, 32767.4 is accepted, while
// 32767.5 rounds to 32768 and overflows. The lower bound is one further from zero, as in two's
// complement, so -32768 is accepted. Null is a failure here.
void inteiroLimitado(sqlite3_context* c, Args a, double limite) {
    double n;
    if (!exigeNumero(c, a[0], n)) return;
    n = arredondaPar(n);
    if (n < -limite - 1 || n > limite) return resultaFalha(c, kEstouro);
    sqlite3_result_int64(c, sqlite3_int64(n));
}

void fCInt(sqlite3_context* c, int, Args a) {
    inteiroLimitado(c, a, 32767);
}
void fCLng(sqlite3_context* c, int, Args a) {
    inteiroLimitado(c, a, 2147483647.0);
}

void fCDbl(sqlite3_context* c, int, Args a) {
    double n;
    if (exigeNumero(c, a[0], n)) sqlite3_result_double(c, n);
}

// The currency type holds ±922.337.203.685.477,5807 (an int64 of ten-thousandths).
void fCCur(sqlite3_context* c, int, Args a) {
    double n;
    if (!exigeNumero(c, a[0], n)) return;
    // The range is tested before rounding to four decimal places; 1.23456 then becomes 1.2346.
    if (std::fabs(n) >= 922337203685477.5807) return resultaFalha(c, kEstouro);
    resultaNumero(c, arredondaPar(n, 4));
}

void fCDate(sqlite3_context* c, int, Args a) {
    DataHora d;
    if (exigeData(c, a[0], d)) resultaData(c, d);
}

// Shared shape of the one-argument numeric functions. Null passes through as Null, a value that is
// not a number is reported by exigeNumero, and f only ever sees a finite number.
template <typename F> void numeroParaNumero(sqlite3_context* c, Args a, F f) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    double n;
    if (exigeNumero(c, a[0], n)) resultaNumero(c, f(n));
}

// Int rounds down and Fix towards zero, so they differ only for negative fractions: -2.5 gives -3
// with Int and -2 with Fix.
void fInt(sqlite3_context* c, int, Args a) {
    numeroParaNumero(c, a, [](double n) { return std::floor(n); });
}
void fFix(sqlite3_context* c, int, Args a) {
    numeroParaNumero(c, a, [](double n) { return std::trunc(n); });
}
void fAbs(sqlite3_context* c, int, Args a) {
    numeroParaNumero(c, a, [](double n) { return std::fabs(n); });
}
void fSgn(sqlite3_context* c, int, Args a) {
    numeroParaNumero(c, a, [](double n) { return n > 0 ? 1.0 : n < 0 ? -1.0 : 0.0; });
}

// Round(x, casas): 0 to 28 decimal places (the most the engine's numbers carry).
void fRound(sqlite3_context* c, int argc, Args a) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    double n;
    qint64 casas = 0;
    if (!exigeNumero(c, a[0], n)) return;
    if (argc > 1 && !exigeLongo(c, a[1], casas)) return;
    // casas is checked before the cast to int. Negative places, which would round to tens or
    // hundreds, are refused.
    if (casas < 0 || casas > 28) return resultaFalha(c, kArgumento);
    resultaNumero(c, arredondaPar(n, int(casas)));
}

// ---- dates --------------------------------------------------------------------------------

DataHora agora() {
    // The time is rebuilt from hours, minutes and seconds to drop the milliseconds, so the values
    // of Date, Now and Time carry whole seconds only.
    const QDateTime t = engine::Agora();
    return {t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second())};
}

void fDate(sqlite3_context* c, int, Args) {
    resultaData(c, {agora().data, QTime(0, 0)});
}
void fNow(sqlite3_context* c, int, Args) {
    resultaData(c, agora());
}
void fTime(sqlite3_context* c, int, Args) {
    // A time alone is stored on datas::kDiaZero, the same day segundosDesdeZero counts from.
    resultaData(c, {datas::kDiaZero, agora().hora});
}

// Shared shape of the functions that take one part of a date: Null passes through, a value that is
// not a date is reported by exigeData, and f picks the part as an int.
template <typename F> void parteDaData(sqlite3_context* c, Args a, F f) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    DataHora d;
    if (exigeData(c, a[0], d)) sqlite3_result_int(c, f(d));
}

void fDay(sqlite3_context* c, int, Args a) {
    parteDaData(c, a, [](const DataHora& d) { return d.data.day(); });
}
void fMonth(sqlite3_context* c, int, Args a) {
    parteDaData(c, a, [](const DataHora& d) { return d.data.month(); });
}
void fYear(sqlite3_context* c, int, Args a) {
    parteDaData(c, a, [](const DataHora& d) { return d.data.year(); });
}
void fHour(sqlite3_context* c, int, Args a) {
    parteDaData(c, a, [](const DataHora& d) { return d.hora.hour(); });
}
void fMinute(sqlite3_context* c, int, Args a) {
    parteDaData(c, a, [](const DataHora& d) { return d.hora.minute(); });
}
void fSecond(sqlite3_context* c, int, Args a) {
    parteDaData(c, a, [](const DataHora& d) { return d.hora.second(); });
}

// Day of the week counted from `primeiro` (1 = Sunday ... 7 = Saturday).
int diaDaSemana(const QDate& d, int primeiro) {
    // Qt numbers Monday 1 to Sunday 7; the remainder by 7 plus 1 turns that into Sunday 1 to
    // Saturday 7. Adding 7 before the second remainder keeps it from going negative. A Wednesday
    // is 4, and with the week starting on Monday (2) it gives (4 - 2 + 7) % 7 + 1 = 3.
    return (d.dayOfWeek() % 7 + 1 - primeiro + 7) % 7 + 1;
}

void fWeekday(sqlite3_context* c, int argc, Args a) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    DataHora d;
    int primeiro = 1;
    if (!exigeData(c, a[0], d)) return;
    if (argc > 1 && !exigePrimeiroDia(c, a[1], primeiro)) return;
    sqlite3_result_int(c, diaDaSemana(d.data, primeiro));
}

// Whole years, months or days of a count: truncated, within a Long's range (else an overflow).
bool exigeQuantidade(sqlite3_context* ctx, sqlite3_value* v, qint64& n) {
    // Truncates where exigeLongo rounds, so 1.9 counts as 1 here and as 2 there; the two helpers
    // are not interchangeable.
    double x;
    if (!exigeNumero(ctx, v, x)) return false;
    x = std::trunc(x);
    if (x < -2147483648.0 || x > 2147483647.0) {
        resultaFalha(ctx, kEstouro);
        return false;
    }
    n = qint64(x);
    return true;
}

// The first of the month `meses` months after January of year 0, when it lies within the
// engine's years.
std::optional<QDate> primeiroDoMes(qint64 meses) {
    // Year division rounds down for negative counts too, so the month left over stays between 0
    // and 11. Month count 24301 gives year 2025 and remainder 1, which is 1 February 2025. The
    // check on the year comes before the cast to int, which could not hold every count.
    const qint64 ano = meses >= 0 ? meses / 12 : -((-meses + 11) / 12);
    if (ano < 100 || ano > 9999) return std::nullopt;
    return QDate(int(ano), int(meses - ano * 12) + 1, 1);
}

void fDateSerial(sqlite3_context* c, int, Args a) {
    qint64 y, mes, dia;
    if (!exigeQuantidade(c, a[0], y) || !exigeQuantidade(c, a[1], mes) || !exigeQuantidade(c, a[2], dia))
        return;
    // Two-digit years are split at 30: 29 means 2029 and 30 means 1930. Negative years are left as
    // they are, and primeiroDoMes judges them after the months have been added.
    if (y >= 0 && y < 30)
        y += 2000;
    else if (y >= 30 && y < 100)
        y += 1900;
    // Months and days beyond their range carry over, as the engine does (day 0 = last of previous month).
    const auto mesInicial = primeiroDoMes(y * 12 + mes - 1);
    if (!mesInicial) return resultaFalha(c, kArgumento);
    // The day is added as an offset from the first of the month, which is what makes it carry
    // over. Year 2024, month 14, day 0 gives 1 February 2025 minus one day, 31 January 2025.
    resultaData(c, {mesInicial->addDays(dia - 1), QTime(0, 0)});
}

// What an interval code asks for, shared by DateAdd, DateDiff and DatePart. Each function gives
// DiaDaSemana its own meaning: single days to add, whole weeks of seven days to count, or the
// weekday number to return.
enum class Intervalo {
    Ano,
    Trimestre,
    Mes,
    Dia,
    Semana,
    SemanaCalendario,
    DiaDaSemana,
    Hora,
    Minuto,
    Segundo
};

// Codes are matched without regard to case or surrounding blanks. "y" and "d" both become Dia, so
// fDatePart has to look at the text again to tell them apart. An unknown code gives nullopt, which
// the callers turn into an argument failure.
std::optional<Intervalo> intervalo(sqlite3_value* v) {
    const QString s = texto(v).trimmed().toLower();
    if (s == u"yyyy") return Intervalo::Ano;
    if (s == u"q") return Intervalo::Trimestre;
    if (s == u"m") return Intervalo::Mes;
    if (s == u"y" || s == u"d") return Intervalo::Dia;
    if (s == u"w") return Intervalo::DiaDaSemana;
    if (s == u"ww") return Intervalo::SemanaCalendario;
    if (s == u"h") return Intervalo::Hora;
    if (s == u"n") return Intervalo::Minuto;
    if (s == u"s") return Intervalo::Segundo;
    return std::nullopt;
}

// Whole seconds from midnight of kDiaZero, negative for earlier days; milliseconds are dropped.
// deSegundos is the inverse.
qint64 segundosDesdeZero(const DataHora& d) {
    return datas::kDiaZero.daysTo(d.data) * 86400 + d.hora.msecsSinceStartOfDay() / 1000;
}

DataHora deSegundos(qint64 s) {
    // C++ division truncates towards zero, so a moment before day zero leaves a negative
    // remainder. One day is then borrowed: -1 becomes 23:59:59 on the day before, not an invalid
    // time on day zero.
    qint64 dias = s / 86400, resto = s % 86400;
    if (resto < 0) {
        resto += 86400;
        --dias;
    }
    return {datas::kDiaZero.addDays(dias), QTime(0, 0).addSecs(int(resto))};
}

void fDateAdd(sqlite3_context* c, int, Args a) {
    // The interval is checked before the date, so an unknown code is a failure even beside a Null
    // date. The count is read only after the Null test on the date.
    const auto iv = intervalo(a[0]);
    if (!iv) return resultaFalha(c, kArgumento);
    if (nulo(a[2])) return sqlite3_result_null(c);
    qint64 k;
    DataHora d;
    if (!exigeQuantidade(c, a[1], k) || !exigeData(c, a[2], d)) return;
    // Counts of years or months are applied only when the result can lie within the engine's
    // years, so no date arithmetic below ever overflows.
    const qint64 meses = *iv == Intervalo::Ano ? 12 * k : *iv == Intervalo::Trimestre ? 3 * k : k;
    // This check is also what makes int(meses) below fit: a count near the Long limit times 12
    // still fits in qint64 but not in int.
    if ((*iv == Intervalo::Ano || *iv == Intervalo::Trimestre || *iv == Intervalo::Mes) &&
        !primeiroDoMes(d.data.year() * 12 + d.data.month() - 1 + meses))
        return resultaFalha(c, kArgumento);
    switch (*iv) {
    case Intervalo::Ano:
    case Intervalo::Trimestre:
    case Intervalo::Mes:
        // addMonths keeps the day where it can and otherwise takes the last day of the month: 31
        // January 2025 plus one month is 28 February 2025.
        d.data = d.data.addMonths(int(meses));
        break;
    case Intervalo::Dia:
    case Intervalo::DiaDaSemana:
        d.data = d.data.addDays(k);
        break;
    case Intervalo::Semana:
    case Intervalo::SemanaCalendario:
        d.data = d.data.addDays(7 * qint64(k));
        break;
    case Intervalo::Hora:
        // Hours, minutes and seconds go through a single count of seconds so that they carry
        // across midnight in both directions.
        d = deSegundos(segundosDesdeZero(d) + 3600 * qint64(k));
        break;
    case Intervalo::Minuto:
        d = deSegundos(segundosDesdeZero(d) + 60 * qint64(k));
        break;
    case Intervalo::Segundo:
        d = deSegundos(segundosDesdeZero(d) + qint64(k));
        break;
    }
    if (!d.data.isValid()) return resultaFalha(c, kArgumento);
    resultaData(c, d);
}

// Division rounded down instead of towards zero, for b other than 0: piso(-1, 3600) is -1, not 0.
// Without it the hour before day zero and the hour after would share the number 0, and a
// difference across that point would miss one boundary.
qint64 piso(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Number of interval boundaries crossed from d1 to d2, as the engine counts them.
void fDateDiff(sqlite3_context* c, int argc, Args a) {
    const auto iv = intervalo(a[0]);
    if (!iv) return resultaFalha(c, kArgumento);
    if (nulo(a[1]) || nulo(a[2])) return sqlite3_result_null(c);
    DataHora d1, d2;
    if (!exigeData(c, a[1], d1) || !exigeData(c, a[2], d2)) return;
    int primeiro = 1;
    if (argc > 3 && !exigePrimeiroDia(c, a[3], primeiro)) return;
    const qint64 dias = d1.data.daysTo(d2.data);
    const qint64 s1 = segundosDesdeZero(d1), s2 = segundosDesdeZero(d2);
    qint64 r = 0;
    switch (*iv) {
    case Intervalo::Ano:
        // Only the year numbers are compared, so 31 December to 1 January of the next year counts
        // as 1. Quarters and months below work the same way on a running number: December 2024 is
        // quarter 8099 and January 2025 is 8100.
        r = d2.data.year() - d1.data.year();
        break;
    case Intervalo::Trimestre:
        r = (d2.data.year() * 4 + (d2.data.month() - 1) / 3) -
            (d1.data.year() * 4 + (d1.data.month() - 1) / 3);
        break;
    case Intervalo::Mes:
        r = (d2.data.year() * 12 + d2.data.month()) - (d1.data.year() * 12 + d1.data.month());
        break;
    case Intervalo::Dia:
        r = dias;
        break;
    case Intervalo::DiaDaSemana:
    case Intervalo::Semana:
        // Counts complete spans of seven days, truncated towards zero: 13 days give 1.
        // SemanaCalendario below counts week starts instead, so a Saturday and the Sunday after it
        // are one week apart when weeks start on Sunday.
        r = dias / 7;
        break;
    case Intervalo::SemanaCalendario: {
        // weeks are counted by their first day
        const auto inicio = [&](const QDate& d) { return d.addDays(1 - diaDaSemana(d, primeiro)); };
        r = inicio(d1.data).daysTo(inicio(d2.data)) / 7;
        break;
    }
    case Intervalo::Hora:
        // Boundaries are counted, not elapsed time: from 10:59 to 11:00 is 1 hour, and from 10:00
        // to 10:59 is 0.
        r = piso(s2, 3600) - piso(s1, 3600);
        break;
    case Intervalo::Minuto:
        r = piso(s2, 60) - piso(s1, 60);
        break;
    case Intervalo::Segundo:
        r = s2 - s1;
        break;
    }
    sqlite3_result_int64(c, r);
}

void fDatePart(sqlite3_context* c, int argc, Args a) {
    const auto iv = intervalo(a[0]);
    if (!iv) return resultaFalha(c, kArgumento);
    if (nulo(a[1])) return sqlite3_result_null(c);
    DataHora d;
    if (!exigeData(c, a[1], d)) return;
    int primeiro = 1;
    if (argc > 2 && !exigePrimeiroDia(c, a[2], primeiro)) return;
    // Read again because intervalo gives the same value for "y" and "d"; the Dia case needs the
    // text to choose between day of the year and day of the month.
    const QString s = texto(a[0]).trimmed().toLower();
    int r = 0;
    switch (*iv) {
    case Intervalo::Ano:
        r = d.data.year();
        break;
    case Intervalo::Trimestre:
        // Months 1 to 3 give 1, and April gives (4 + 2) / 3 = 2.
        r = (d.data.month() + 2) / 3;
        break;
    case Intervalo::Mes:
        r = d.data.month();
        break;
    case Intervalo::Dia:
        r = s == u"y" ? d.data.dayOfYear() : d.data.day();
        break;
    case Intervalo::DiaDaSemana:
    case Intervalo::Semana:
        r = diaDaSemana(d.data, primeiro);
        break;
    case Intervalo::SemanaCalendario: {
        // week 1 holds 1 January
        const QDate jan1(d.data.year(), 1, 1);
        // Counts from the start of the week that holds 1 January, which may lie in the previous
        // year. For 2025 with Sunday first that is 29 December 2024, so 5 January is 7 days on and
        // falls in week 2.
        r = int(jan1.addDays(1 - diaDaSemana(jan1, primeiro)).daysTo(d.data) / 7) + 1;
        break;
    }
    case Intervalo::Hora:
        r = d.hora.hour();
        break;
    case Intervalo::Minuto:
        r = d.hora.minute();
        break;
    case Intervalo::Segundo:
        r = d.hora.second();
        break;
    }
    sqlite3_result_int(c, r);
}

void fFormat(sqlite3_context* c, int argc, Args a) {
    // An infinite number is refused before formatting. A format that is absent and one that is
    // Null are then treated alike, and a formata call with no value gives Null.
    if (numerico(a[0]) && !std::isfinite(sqlite3_value_double(a[0]))) return resultaFalha(c, kEstouro);
    const auto r = formata(a[0], argc > 1 && !nulo(a[1]) ? texto(a[1]) : QString());
    if (!r) return sqlite3_result_null(c);
    resultaTexto(c, *r);
}

// ---- operators ----------------------------------------------------------------------------

// &: Null counts as empty; Null only when every operand is Null.
void fConcat(sqlite3_context* c, int argc, Args a) {
    const Argumentos args(argc, a);
    QStringList partes;
    qsizetype tamanho = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (nulo(args[i])) continue;
        partes << texto(args[i]);
        // The total is checked as parts are gathered, so an oversized result fails before the
        // joined string is built. The test on an empty list further down works because even an
        // empty text adds a part; only Null adds none.
        tamanho += partes.back().size();
        if (tamanho > kTextoMaximo) return resultaFalha(c, Falha::Cadeia);
    }
    if (partes.isEmpty()) return sqlite3_result_null(c);
    resultaTexto(c, partes.join(QString()));
}

// The prepared pattern stays with the statement while the pattern argument is the same.
void fLike(sqlite3_context* c, int, Args a) {
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(c);
    auto* padrao = static_cast<Curinga*>(sqlite3_get_auxdata(c, 1));
    if (!padrao) {
        padrao = new Curinga(texto(a[1]));
        // From here SQLite owns the pattern and deletes it through this callback. It may do so at
        // once, inside this very call, so the pointer has to be fetched again before use; if
        // nothing was kept, the match runs on a temporary pattern.
        sqlite3_set_auxdata(c, 1, padrao, [](void* p) { delete static_cast<Curinga*>(p); });
        padrao = static_cast<Curinga*>(sqlite3_get_auxdata(c, 1));
        if (!padrao) return sqlite3_result_int(c, Curinga(texto(a[1])).casa(texto(a[0])) ? 1 : 0);
    }
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        // Text is matched directly on SQLite's UTF-8 bytes, without a trip through QString for
        // each row. The text is fetched before its byte count because sqlite3_value_text may
        // convert the value, and the count must describe the converted form.
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
        return sqlite3_result_int(c, padrao->casa(t, sqlite3_value_bytes(a[0])) ? 1 : 0);
    }
    const QByteArray t = texto(a[0]).toUtf8();
    sqlite3_result_int(c, padrao->casa(t.constData(), int(t.size())) ? 1 : 0);
}

// Text that reads as a number becomes the number, for comparing with one.
void fNum(sqlite3_context* c, int, Args a) {
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        if (const auto n = numeroDeTexto(texto(a[0]))) return resultaNumero(c, *n);
    }
    // Anything else passes through unchanged: Null, numbers and text that does not read as a
    // number.
    sqlite3_result_value(c, a[0]);
}

// A value between the steps of a chain of + and -.
struct Valor {
    enum Tipo { Nulo, Inteiro, Real, Texto } tipo = Nulo;
    sqlite3_int64 i = 0;
    double d = 0;
    QString s;

    // Copies a SQLite value so that it can outlive the steps of the chain. Integers stay apart
    // from reals to let soma add them exactly; whatever is not Null or a number is taken as text.
    static Valor de(sqlite3_value* v) {
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return {Inteiro, sqlite3_value_int64(v), 0, {}};
        case SQLITE_FLOAT:
            return {Real, 0, sqlite3_value_double(v), {}};
        default:
            return {Texto, 0, 0, texto(v)};
        }
    }
    static Valor numero(double n) { // INTEGER when whole and in range, as resultaNumero
        // The bound lies below 2 to the 53rd, where a double holds whole numbers exactly, so the
        // cast changes nothing.
        if (n == std::floor(n) && std::fabs(n) < 9.0e15) return {Inteiro, sqlite3_int64(n), 0, {}};
        return {Real, 0, n, {}};
    }
    // A date travels as ISO text, and operando recognises it again at the next step. That is how a
    // date plus 1 plus 1 remains date arithmetic throughout the chain.
    static Valor data(const DataHora& d) { return {Texto, 0, 0, datas::paraIso(d)}; }

    void resulta(sqlite3_context* c) const {
        switch (tipo) {
        case Nulo:
            return sqlite3_result_null(c);
        case Inteiro:
            return sqlite3_result_int64(c, i);
        case Real:
            return sqlite3_result_double(c, d);
        case Texto:
            return resultaTexto(c, s);
        }
    }
};

// An operand of + or -: a number, a date (stored ISO text) or other text.
struct Operando {
    // n is valid for Numero and d for Data. s holds the source text for Texto and also for Data,
    // so a date can still be joined to a text.
    enum { Numero, Data, Texto } tipo;
    double n = 0;
    DataHora d;
    QString s;
};

// Classifies a value for soma, which must have dealt with Null first: a Null arriving here would
// be taken for an empty text. Text that parses as an ISO date counts as a date before any attempt
// to read it as a number.
Operando operando(const Valor& v) {
    if (v.tipo == Valor::Inteiro) return {Operando::Numero, double(v.i), {}, {}};
    if (v.tipo == Valor::Real) return {Operando::Numero, v.d, {}, {}};
    Operando o{Operando::Texto, 0, {}, v.s};
    if (const auto d = datas::deIso(o.s)) {
        o.tipo = Operando::Data;
        o.d = *d;
    }
    return o;
}

// A text read as a number next to a number; the empty text counts as 0 (Nz of a missing value).
bool comoNumero(Operando& o) {
    // Converts o in place and leaves it untouched when it returns false. A date is refused, so
    // soma has to try its date cases before relying on this for both operands.
    if (o.tipo == Operando::Numero) return true;
    if (o.tipo == Operando::Data) return false;
    if (o.s.isEmpty()) {
        o.n = 0;
    } else {
        const auto n = numeroDeTexto(o.s);
        if (!n) return false;
        o.n = *n;
    }
    o.tipo = Operando::Numero;
    return true;
}

// Moves a date through its serial number, so a fraction of a day shifts the time: 0.5 is twelve
// hours. A serial that deSerial does not accept is reported as an overflow.
std::optional<Falha> diasDepois(const DataHora& d, double dias, Valor& r) {
    const auto depois = datas::deSerial(datas::paraSerial(d) + dias);
    if (!depois) return kEstouro;
    r = Valor::data(*depois);
    return std::nullopt;
}

// Stores a finite result as Real even when it is whole; only the pure integer path of soma yields
// Inteiro.
std::optional<Falha> real(double n, Valor& r) {
    if (!std::isfinite(n)) return kEstouro;
    r = {Valor::Real, 0, n, {}};
    return std::nullopt;
}

// x + y, or x - y, by the dialect's rules: Null with anything is Null; two texts concatenate;
// a date plus or minus days is a date, date - date is days; a number with a text that reads as
// one adds. Whole numbers stay whole unless the sum leaves the int64 range.
std::optional<Falha> soma(const Valor& x, const Valor& y, bool subtrai, Valor& r) {
    if (x.tipo == Valor::Nulo || y.tipo == Valor::Nulo) {
        r = {};
        return std::nullopt;
    }
    // Two integers are added exactly, without passing through double, which would lose digits
    // above 2 to the 53rd. Only on overflow is the sum redone in double: 9223372036854775807 + 1
    // becomes a real of about 9.22e18.
    if (x.tipo == Valor::Inteiro && y.tipo == Valor::Inteiro) {
        sqlite3_int64 inteiro;
        const bool estouro =
            subtrai ? __builtin_sub_overflow(x.i, y.i, &inteiro) : __builtin_add_overflow(x.i, y.i, &inteiro);
        if (!estouro) {
            r = {Valor::Inteiro, inteiro, 0, {}};
            return std::nullopt;
        }
        return real(subtrai ? double(x.i) - double(y.i) : double(x.i) + double(y.i), r);
    }
    Operando a = operando(x), b = operando(y);
    if (subtrai) {
        if (a.tipo == Operando::Data && b.tipo == Operando::Data) {
            r = Valor::numero(datas::paraSerial(a.d) - datas::paraSerial(b.d));
            return std::nullopt;
        }
        // If b does not read as a number, control falls to the next line, where the date in a is
        // refused as well and kTipos results. A number minus a date ends there too.
        if (a.tipo == Operando::Data && comoNumero(b)) return diasDepois(a.d, -b.n, r);
        if (!comoNumero(a) || !comoNumero(b)) return kTipos;
        return real(a.n - b.n, r);
    }
    // Subtraction has already returned, so this joining applies to + alone: "5" + "3" is "53",
    // while "5" - "3" is 2. It must precede the conversions below, which would turn both texts
    // into numbers.
    if (a.tipo != Operando::Numero && b.tipo != Operando::Numero) {
        if (a.s.size() + b.s.size() > kTextoMaximo) return Falha::Cadeia;
        r = {Valor::Texto, 0, 0, a.s + b.s};
        return std::nullopt;
    }
    if (a.tipo == Operando::Data && comoNumero(b)) return diasDepois(a.d, b.n, r);
    if (b.tipo == Operando::Data && comoNumero(a)) return diasDepois(b.d, a.n, r);
    if (!comoNumero(a) || !comoNumero(b)) return kTipos;
    return real(a.n + b.n, r);
}

// The two-operand form of the chain: r is filled only when soma reports no failure, so the result
// is set only then.
void somaDeDois(sqlite3_context* c, Args a, bool subtrai) {
    Valor r;
    if (const auto falha = soma(Valor::de(a[0]), Valor::de(a[1]), subtrai, r)) return resultaFalha(c, *falha);
    r.resulta(c);
}

void fAdd(sqlite3_context* c, int, Args a) {
    somaDeDois(c, a, false);
}

void fSub(sqlite3_context* c, int, Args a) {
    somaDeDois(c, a, true);
}

// zov_soma('+-...', t1, t2, ...): t1 + t2 - t3 ..., left to right, each step as zov_add/zov_sub.
void fSoma(sqlite3_context* c, int argc, Args a) {
    if (argc < 1) return resultaFalha(c, kArgumento);
    const QString operadores = texto(a[0]);
    const Argumentos termos(argc - 1, a + 1);
    // Every term after the first needs one operator. This equality is what keeps the index into
    // operadores within bounds in the loop below.
    if (termos.size() == 0 || qsizetype(termos.size()) != operadores.size() + 1)
        return resultaFalha(c, kArgumento);
    Valor r = Valor::de(termos[0]);
    // Types can change from step to step: with '+-' and the terms '1', '2', 1, the texts first
    // join to "12" and then 12 - 1 gives 11. A Null stays Null to the end, and an operator other
    // than '-' adds.
    for (size_t i = 1; i < termos.size(); ++i) {
        Valor proximo;
        if (const auto falha = soma(r, Valor::de(termos[i]), operadores[qsizetype(i) - 1] == u'-', proximo))
            return resultaFalha(c, *falha);
        r = std::move(proximo);
    }
    r.resulta(c);
}

// Reads both operands of a binary operator. Null in either one is tested first, so it wins over a
// type failure in the other. False means the context already holds Null or a failure.
bool doisNumeros(sqlite3_context* c, Args a, double& x, double& y) {
    if (nulo(a[0]) || nulo(a[1])) {
        sqlite3_result_null(c);
        return false;
    }
    return exigeNumero(c, a[0], x) && exigeNumero(c, a[1], y);
}

void fDiv(sqlite3_context* c, int, Args a) {
    double x, y;
    if (!doisNumeros(c, a, x, y)) return;
    // Tested before dividing, so 0 / 0 is also a division by zero. The quotient is returned as a
    // real even when whole: 6 / 3 is 2.0.
    if (y == 0) return resultaFalha(c, kDivisao);
    const double r = x / y;
    if (!std::isfinite(r)) return resultaFalha(c, kEstouro);
    sqlite3_result_double(c, r);
}

// A whole result of \ or Mod, when it fits an int64.
void resultaInteiro(sqlite3_context* c, double r) {
    // The negated comparison also catches NaN, for which every ordering test is false. The limit
    // is a little under 2 to the 63rd, so the cast is always defined.
    if (!(std::fabs(r) < 9.2e18)) return resultaFalha(c, kEstouro);
    sqlite3_result_int64(c, sqlite3_int64(r));
}

// \ and Mod round both operands to whole numbers first.
void fIDiv(sqlite3_context* c, int, Args a) {
    double x, y;
    if (!doisNumeros(c, a, x, y)) return;
    x = arredondaPar(x);
    y = arredondaPar(y);
    if (y == 0) return resultaFalha(c, kDivisao);
    resultaInteiro(c, std::trunc(x / y));
}

void fMod(sqlite3_context* c, int, Args a) {
    double x, y;
    if (!doisNumeros(c, a, x, y)) return;
    x = arredondaPar(x);
    y = arredondaPar(y);
    if (y == 0) return resultaFalha(c, kDivisao);
    // fmod takes the sign of the dividend, so -7 Mod 3 is -1.
    resultaInteiro(c, std::fmod(x, y));
}

// zov_pow(a, b, c, ...) is ((a ^ b) ^ c) ...: Null if any operand is; an infinite result is an
// overflow, an undefined one (a negative base to a fractional power) an invalid argument.
void fPow(sqlite3_context* c, int argc, Args a) {
    const Argumentos termos(argc, a);
    if (termos.size() == 0) return resultaFalha(c, kArgumento);
    // All terms are searched for Null before any is read as a number, so a Null at the end wins
    // over a bad value or an overflow earlier in the chain.
    for (size_t i = 0; i < termos.size(); ++i)
        if (nulo(termos[i])) return sqlite3_result_null(c);
    double r;
    if (!exigeNumero(c, termos[0], r)) return;
    for (size_t i = 1; i < termos.size(); ++i) {
        double expoente;
        if (!exigeNumero(c, termos[i], expoente)) return;
        // Works from the left: 2, 3, 2 gives 8 and then 64, not 2 to the 9th. The result is
        // checked at every step, so an infinity cannot be hidden by a later exponent, such as one
        // of 0.
        r = std::pow(r, expoente);
        if (std::isnan(r)) return resultaFalha(c, kArgumento);
        if (std::isinf(r)) return resultaFalha(c, kEstouro);
    }
    resultaNumero(c, r);
}

// One row of the registration table: the SQL name, the accepted argument counts and the function
// to call.
struct Registro {
    const char* nome;
    int minimo;
    int maximo; // -1: any number from `minimo` on (the function checks `minimo` itself)
    void (*funcao)(sqlite3_context*, int, sqlite3_value**);
    // False for functions that read the clock. A function flagged as deterministic may be
    // evaluated by SQLite once and its value reused, which must not happen with the current time.
    bool deterministica = true;
};

// The counts here protect the functions that index their arguments directly, so they must match
// what each body reads. A body that takes an optional argument tests argc before touching it.
const Registro kFuncoes[] = {
    {"zov_left", 2, 2, protegida<fLeft>},
    {"zov_right", 2, 2, protegida<fRight>},
    {"zov_mid", 2, 3, protegida<fMid>},
    {"zov_len", 1, 1, protegida<fLen>},
    {"zov_instr", 2, 4, protegida<fInStr>},
    {"zov_trim", 1, 1, protegida<fTrim>},
    {"zov_ltrim", 1, 1, protegida<fLTrim>},
    {"zov_rtrim", 1, 1, protegida<fRTrim>},
    {"zov_ucase", 1, 1, protegida<fUCase>},
    {"zov_lcase", 1, 1, protegida<fLCase>},
    {"zov_space", 1, 1, protegida<fSpace>},
    {"zov_chr", 1, 1, protegida<fChr>},
    {"zov_asc", 1, 1, protegida<fAsc>},
    {"zov_str", 1, 1, protegida<fStr>},
    {"zov_val", 1, 1, protegida<fVal>},
    {"zov_cstr", 1, 1, protegida<fCStr>},
    {"zov_cint", 1, 1, protegida<fCInt>},
    {"zov_clng", 1, 1, protegida<fCLng>},
    {"zov_cdbl", 1, 1, protegida<fCDbl>},
    {"zov_ccur", 1, 1, protegida<fCCur>},
    {"zov_cdate", 1, 1, protegida<fCDate>},
    {"zov_int", 1, 1, protegida<fInt>},
    {"zov_fix", 1, 1, protegida<fFix>},
    {"zov_abs", 1, 1, protegida<fAbs>},
    {"zov_round", 1, 2, protegida<fRound>},
    {"zov_sgn", 1, 1, protegida<fSgn>},
    {"zov_date", 0, 0, protegida<fDate>, false},
    {"zov_now", 0, 0, protegida<fNow>, false},
    {"zov_time", 0, 0, protegida<fTime>, false},
    {"zov_day", 1, 1, protegida<fDay>},
    {"zov_month", 1, 1, protegida<fMonth>},
    {"zov_year", 1, 1, protegida<fYear>},
    {"zov_hour", 1, 1, protegida<fHour>},
    {"zov_minute", 1, 1, protegida<fMinute>},
    {"zov_second", 1, 1, protegida<fSecond>},
    {"zov_weekday", 1, 2, protegida<fWeekday>},
    {"zov_dateserial", 3, 3, protegida<fDateSerial>},
    {"zov_dateadd", 3, 3, protegida<fDateAdd>},
    {"zov_datediff", 3, 4, protegida<fDateDiff>},
    {"zov_datepart", 2, 3, protegida<fDatePart>},
    {"zov_format", 1, 2, protegida<fFormat>},
    {"zov_concat", 0, -1, protegida<fConcat>},
    {"zov_like", 2, 2, protegida<fLike>},
    {"zov_num", 1, 1, protegida<fNum>},
    {"zov_add", 2, 2, protegida<fAdd>},
    {"zov_sub", 2, 2, protegida<fSub>},
    {"zov_soma", 1, -1, protegida<fSoma>},
    {"zov_div", 2, 2, protegida<fDiv>},
    {"zov_idiv", 2, 2, protegida<fIDiv>},
    {"zov_mod", 2, 2, protegida<fMod>},
    {"zov_pow", 1, -1, protegida<fPow>},
};

} // namespace

void registraFuncoes(sqlite3* db) {
    for (const Registro& r : kFuncoes) {
        const int flags = SQLITE_UTF8 | (r.deterministica ? SQLITE_DETERMINISTIC : 0);
        // A failure throws with SQLite's own message and stops the registration; functions
        // registered before it stay on the connection. SQLite keeps one entry per name and count,
        // so zov_mid with 2 and with 3 arguments stand side by side and call the same function.
        const auto registraCom = [&](int argumentos) {
            if (sqlite3_create_function_v2(db, r.nome, argumentos, flags, nullptr, r.funcao, nullptr, nullptr,
                                           nullptr) != SQLITE_OK)
                throw DbError(Erro::Generico,
                              QStringLiteral("Não foi possível registrar a função %1: %2")
                                  .arg(QLatin1String(r.nome), QString::fromUtf8(sqlite3_errmsg(db))));
        };
        // Each fixed count is registered apart, so SQLite itself refuses a call with too few or too
        // many arguments and no function reads past the ones it got.
        if (r.maximo < 0)
            registraCom(-1);
        else
            for (int n = r.minimo; n <= r.maximo; ++n)
                registraCom(n);
    }
    registraAgregados(db);
    registraListas(db);
}

} // namespace zov::engine::dialect
