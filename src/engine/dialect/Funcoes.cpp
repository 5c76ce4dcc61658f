#include "engine/dialect/Funcoes.h"

#include "engine/DbError.h"
#include "engine/dialect/Agregados.h"
#include "engine/dialect/Curinga.h"
#include "engine/dialect/Formato.h"
#include "engine/dialect/Valores.h"

#include <QDateTime>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace zov::engine::dialect {

using namespace valores;

namespace {

using Args = sqlite3_value**;

const QString kNulo = QStringLiteral("Uso inválido de Nulo.");
const QString kTipos = QStringLiteral("Tipos incompatíveis.");
const QString kArgumento = QStringLiteral("Chamada de procedimento ou argumento inválido.");
const QString kEstouro = QStringLiteral("Estouro.");
const QString kDivisao = QStringLiteral("Divisão por zero.");

// A numeric argument that must be there; reports the engine's error otherwise.
bool exigeNumero(sqlite3_context* ctx, sqlite3_value* v, double& n) {
    if (nulo(v)) {
        resultaErro(ctx, kNulo);
        return false;
    }
    const auto x = numero(v);
    if (!x) {
        resultaErro(ctx, kTipos);
        return false;
    }
    n = *x;
    return true;
}

bool exigeData(sqlite3_context* ctx, sqlite3_value* v, DataHora& d) {
    const auto x = data(v);
    if (!x) {
        resultaErro(ctx, nulo(v) ? kNulo : kTipos);
        return false;
    }
    d = *x;
    return true;
}

// ---- text ---------------------------------------------------------------------------------

void fLeft(sqlite3_context* c, int, Args a) {
    double n;
    if (nulo(a[0])) return sqlite3_result_null(c);
    if (!exigeNumero(c, a[1], n)) return;
    if (n < 0) return resultaErro(c, kArgumento);
    resultaTexto(c, texto(a[0]).left(qsizetype(n)));
}

void fRight(sqlite3_context* c, int, Args a) {
    double n;
    if (nulo(a[0])) return sqlite3_result_null(c);
    if (!exigeNumero(c, a[1], n)) return;
    if (n < 0) return resultaErro(c, kArgumento);
    resultaTexto(c, texto(a[0]).right(qsizetype(n)));
}

void fMid(sqlite3_context* c, int argc, Args a) {
    double inicio, n = -1;
    if (nulo(a[0])) return sqlite3_result_null(c);
    if (!exigeNumero(c, a[1], inicio)) return;
    if (argc > 2 && !exigeNumero(c, a[2], n)) return;
    if (inicio < 1 || (argc > 2 && n < 0)) return resultaErro(c, kArgumento);
    resultaTexto(c, texto(a[0]).mid(qsizetype(inicio) - 1, argc > 2 ? qsizetype(n) : -1));
}

void fLen(sqlite3_context* c, int, Args a) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    sqlite3_result_int64(c, texto(a[0]).size());
}

// InStr([inicio,] texto, procurado[, modo]): text comparison (case-insensitive) unless modo 0.
void fInStr(sqlite3_context* c, int argc, Args a) {
    double inicio = 1;
    int i = 0;
    if (argc >= 3) {
        if (!exigeNumero(c, a[0], inicio)) return;
        if (inicio < 1) return resultaErro(c, kArgumento);
        i = 1;
    }
    if (nulo(a[i]) || nulo(a[i + 1])) return sqlite3_result_null(c);
    const bool binario = argc == 4 && numero(a[3]).value_or(1) == 0;
    const QString s = texto(a[i]), p = texto(a[i + 1]);
    if (inicio > s.size() + 1 && !p.isEmpty()) return sqlite3_result_int(c, 0);
    const qsizetype pos =
        s.indexOf(p, qsizetype(inicio) - 1, binario ? Qt::CaseSensitive : Qt::CaseInsensitive);
    sqlite3_result_int64(c, pos + 1);
}

template <typename F> void textoParaTexto(sqlite3_context* c, Args a, F f) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    resultaTexto(c, f(texto(a[0])));
}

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
    double n;
    if (!exigeNumero(c, a[0], n)) return;
    if (n < 0) return resultaErro(c, kArgumento);
    resultaTexto(c, QString(qsizetype(n), u' '));
}

void fChr(sqlite3_context* c, int, Args a) {
    double n;
    if (!exigeNumero(c, a[0], n)) return;
    if (n < 0 || n > 65535) return resultaErro(c, kArgumento);
    resultaTexto(c, QString(QChar(char16_t(n))));
}

void fAsc(sqlite3_context* c, int, Args a) {
    if (nulo(a[0])) return resultaErro(c, kNulo);
    const QString s = texto(a[0]);
    if (s.isEmpty()) return resultaErro(c, kArgumento);
    sqlite3_result_int(c, s[0].unicode());
}

// Str: "." decimal whatever the workstation, a leading blank for a positive number.
void fStr(sqlite3_context* c, int, Args a) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    double n;
    if (!exigeNumero(c, a[0], n)) return;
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
    s.remove(u' ').remove(u'\t').remove(u'\n').remove(u'\r');
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        int fim = 2;
        while (fim < s.size() && QStringLiteral("0123456789abcdefABCDEF").contains(s[fim]))
            ++fim;
        return resultaNumero(c, double(s.mid(2, fim - 2).toLongLong(nullptr, 16)));
    }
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
        int j = i + 1;
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+')) ++j;
        if (j < s.size() && s[j].isDigit()) {
            while (j < s.size() && s[j].isDigit())
                ++j;
            s[i] = u'e';
            i = j;
        }
    }
    bool ok = false;
    const double d = s.left(i).toDouble(&ok);
    resultaNumero(c, ok ? d : 0.0);
}

void fCStr(sqlite3_context* c, int, Args a) {
    if (nulo(a[0])) return resultaErro(c, kNulo);
    resultaTexto(c, texto(a[0]));
}

void inteiroLimitado(sqlite3_context* c, Args a, double limite) {
    double n;
    if (!exigeNumero(c, a[0], n)) return;
    n = arredondaPar(n);
    if (n < -limite - 1 || n > limite) return resultaErro(c, kEstouro);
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

void fCCur(sqlite3_context* c, int, Args a) {
    double n;
    if (exigeNumero(c, a[0], n)) resultaNumero(c, arredondaPar(n, 4));
}

void fCDate(sqlite3_context* c, int, Args a) {
    DataHora d;
    if (exigeData(c, a[0], d)) resultaData(c, d);
}

template <typename F> void numeroParaNumero(sqlite3_context* c, Args a, F f) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    double n;
    if (exigeNumero(c, a[0], n)) resultaNumero(c, f(n));
}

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

void fRound(sqlite3_context* c, int argc, Args a) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    double n, casas = 0;
    if (!exigeNumero(c, a[0], n)) return;
    if (argc > 1 && !exigeNumero(c, a[1], casas)) return;
    if (casas < 0) return resultaErro(c, kArgumento);
    resultaNumero(c, arredondaPar(n, int(casas)));
}

// ---- dates --------------------------------------------------------------------------------

DataHora agora() {
    const QDateTime t = QDateTime::currentDateTime();
    return {t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second())};
}

void fDate(sqlite3_context* c, int, Args) {
    resultaData(c, {agora().data, QTime(0, 0)});
}
void fNow(sqlite3_context* c, int, Args) {
    resultaData(c, agora());
}
void fTime(sqlite3_context* c, int, Args) {
    resultaData(c, {datas::kDiaZero, agora().hora});
}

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
    return (d.dayOfWeek() % 7 + 1 - primeiro + 7) % 7 + 1;
}

void fWeekday(sqlite3_context* c, int argc, Args a) {
    if (nulo(a[0])) return sqlite3_result_null(c);
    DataHora d;
    double primeiro = 1;
    if (!exigeData(c, a[0], d)) return;
    if (argc > 1 && !exigeNumero(c, a[1], primeiro)) return;
    if (primeiro == 0) primeiro = 1;
    sqlite3_result_int(c, diaDaSemana(d.data, int(primeiro)));
}

void fDateSerial(sqlite3_context* c, int, Args a) {
    double ano, mes, dia;
    if (!exigeNumero(c, a[0], ano) || !exigeNumero(c, a[1], mes) || !exigeNumero(c, a[2], dia)) return;
    int y = int(std::trunc(ano));
    if (y >= 0 && y < 30)
        y += 2000;
    else if (y >= 30 && y < 100)
        y += 1900;
    // Months and days beyond their range carry over, as the engine does (day 0 = last of previous month).
    const QDate d = QDate(y, 1, 1).addMonths(int(std::trunc(mes)) - 1).addDays(qint64(std::trunc(dia)) - 1);
    if (!d.isValid()) return resultaErro(c, kArgumento);
    resultaData(c, {d, QTime(0, 0)});
}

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

qint64 segundosDesdeZero(const DataHora& d) {
    return datas::kDiaZero.daysTo(d.data) * 86400 + d.hora.msecsSinceStartOfDay() / 1000;
}

DataHora deSegundos(qint64 s) {
    qint64 dias = s / 86400, resto = s % 86400;
    if (resto < 0) {
        resto += 86400;
        --dias;
    }
    return {datas::kDiaZero.addDays(dias), QTime(0, 0).addSecs(int(resto))};
}

void fDateAdd(sqlite3_context* c, int, Args a) {
    const auto iv = intervalo(a[0]);
    if (!iv) return resultaErro(c, kArgumento);
    if (nulo(a[2])) return sqlite3_result_null(c);
    double n;
    DataHora d;
    if (!exigeNumero(c, a[1], n) || !exigeData(c, a[2], d)) return;
    const int k = int(std::trunc(n));
    switch (*iv) {
    case Intervalo::Ano:
        d.data = d.data.addYears(k);
        break;
    case Intervalo::Trimestre:
        d.data = d.data.addMonths(3 * k);
        break;
    case Intervalo::Mes:
        d.data = d.data.addMonths(k);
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
        d = deSegundos(segundosDesdeZero(d) + 3600 * qint64(k));
        break;
    case Intervalo::Minuto:
        d = deSegundos(segundosDesdeZero(d) + 60 * qint64(k));
        break;
    case Intervalo::Segundo:
        d = deSegundos(segundosDesdeZero(d) + qint64(k));
        break;
    }
    if (!d.data.isValid()) return resultaErro(c, kArgumento);
    resultaData(c, d);
}

qint64 piso(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Number of interval boundaries crossed from d1 to d2, as the engine counts them.
void fDateDiff(sqlite3_context* c, int argc, Args a) {
    const auto iv = intervalo(a[0]);
    if (!iv) return resultaErro(c, kArgumento);
    if (nulo(a[1]) || nulo(a[2])) return sqlite3_result_null(c);
    DataHora d1, d2;
    if (!exigeData(c, a[1], d1) || !exigeData(c, a[2], d2)) return;
    double primeiro = 1;
    if (argc > 3 && !exigeNumero(c, a[3], primeiro)) return;
    const qint64 dias = d1.data.daysTo(d2.data);
    const qint64 s1 = segundosDesdeZero(d1), s2 = segundosDesdeZero(d2);
    qint64 r = 0;
    switch (*iv) {
    case Intervalo::Ano:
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
        r = dias / 7;
        break;
    case Intervalo::SemanaCalendario: {
        // weeks are counted by their first day
        const auto inicio = [&](const QDate& d) {
            return d.addDays(1 - diaDaSemana(d, primeiro == 0 ? 1 : int(primeiro)));
        };
        r = inicio(d1.data).daysTo(inicio(d2.data)) / 7;
        break;
    }
    case Intervalo::Hora:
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
    if (!iv) return resultaErro(c, kArgumento);
    if (nulo(a[1])) return sqlite3_result_null(c);
    DataHora d;
    if (!exigeData(c, a[1], d)) return;
    double primeiro = 1;
    if (argc > 2 && !exigeNumero(c, a[2], primeiro)) return;
    const QString s = texto(a[0]).trimmed().toLower();
    int r = 0;
    switch (*iv) {
    case Intervalo::Ano:
        r = d.data.year();
        break;
    case Intervalo::Trimestre:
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
        r = diaDaSemana(d.data, primeiro == 0 ? 1 : int(primeiro));
        break;
    case Intervalo::SemanaCalendario: {
        // week 1 holds 1 January
        const QDate jan1(d.data.year(), 1, 1);
        const int p = primeiro == 0 ? 1 : int(primeiro);
        r = int(jan1.addDays(1 - diaDaSemana(jan1, p)).daysTo(d.data) / 7) + 1;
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
    const auto r = formata(a[0], argc > 1 && !nulo(a[1]) ? texto(a[1]) : QString());
    if (!r) return sqlite3_result_null(c);
    resultaTexto(c, *r);
}

// ---- operators ----------------------------------------------------------------------------

void fConcat(sqlite3_context* c, int argc, Args a) {
    QString r;
    bool algum = false;
    for (int i = 0; i < argc; ++i) {
        if (nulo(a[i])) continue;
        algum = true;
        r += texto(a[i]);
    }
    if (!algum) return sqlite3_result_null(c);
    resultaTexto(c, r);
}

// The prepared pattern stays with the statement while the pattern argument is the same.
void fLike(sqlite3_context* c, int, Args a) {
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(c);
    auto* padrao = static_cast<std::u32string*>(sqlite3_get_auxdata(c, 1));
    if (!padrao) {
        padrao = new std::u32string(preparaCuringa(texto(a[1])));
        sqlite3_set_auxdata(c, 1, padrao, [](void* p) { delete static_cast<std::u32string*>(p); });
        padrao = static_cast<std::u32string*>(sqlite3_get_auxdata(c, 1));
        if (!padrao) return sqlite3_result_int(c, casaCuringa(texto(a[0]), texto(a[1])) ? 1 : 0);
    }
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
        return sqlite3_result_int(c, casaCuringa(t, sqlite3_value_bytes(a[0]), *padrao) ? 1 : 0);
    }
    const QByteArray t = texto(a[0]).toUtf8();
    sqlite3_result_int(c, casaCuringa(t.constData(), int(t.size()), *padrao) ? 1 : 0);
}

// Text that reads as a number becomes the number, for comparing with one.
void fNum(sqlite3_context* c, int, Args a) {
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        if (const auto n = numeroDeTexto(texto(a[0]))) return resultaNumero(c, *n);
    }
    sqlite3_result_value(c, a[0]);
}

// An operand of + or -: a number, a date (stored ISO text) or other text.
struct Operando {
    enum { Numero, Data, Texto } tipo;
    double n = 0;
    DataHora d;
    QString s;
};

Operando operando(sqlite3_value* v) {
    if (numerico(v)) return {Operando::Numero, sqlite3_value_double(v), {}, {}};
    Operando o{Operando::Texto, 0, {}, texto(v)};
    if (const auto d = datas::deIso(o.s)) {
        o.tipo = Operando::Data;
        o.d = *d;
    }
    return o;
}

// A text read as a number next to a number; the empty text counts as 0 (Nz of a missing value).
bool comoNumero(Operando& o) {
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

void resultaDiasDepois(sqlite3_context* c, const DataHora& d, double dias) {
    const auto r = datas::deSerial(datas::paraSerial(d) + dias);
    if (!r) return resultaErro(c, kEstouro);
    resultaData(c, *r);
}

void somaInteira(sqlite3_context* c, Args a, bool subtrai) {
    const sqlite3_int64 x = sqlite3_value_int64(a[0]), y = sqlite3_value_int64(a[1]);
    sqlite3_int64 r;
    const bool estouro = subtrai ? __builtin_sub_overflow(x, y, &r) : __builtin_add_overflow(x, y, &r);
    if (!estouro) return sqlite3_result_int64(c, r);
    sqlite3_result_double(c, subtrai ? double(x) - double(y) : double(x) + double(y));
}

void fAdd(sqlite3_context* c, int, Args a) {
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(c);
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_type(a[1]) == SQLITE_INTEGER)
        return somaInteira(c, a, false);
    Operando x = operando(a[0]), y = operando(a[1]);
    if (x.tipo != Operando::Numero && y.tipo != Operando::Numero) return resultaTexto(c, x.s + y.s);
    if (x.tipo == Operando::Data && comoNumero(y)) return resultaDiasDepois(c, x.d, y.n);
    if (y.tipo == Operando::Data && comoNumero(x)) return resultaDiasDepois(c, y.d, x.n);
    if (!comoNumero(x) || !comoNumero(y)) return resultaErro(c, kTipos);
    sqlite3_result_double(c, x.n + y.n);
}

void fSub(sqlite3_context* c, int, Args a) {
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(c);
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_type(a[1]) == SQLITE_INTEGER)
        return somaInteira(c, a, true);
    Operando x = operando(a[0]), y = operando(a[1]);
    if (x.tipo == Operando::Data && y.tipo == Operando::Data)
        return resultaNumero(c, datas::paraSerial(x.d) - datas::paraSerial(y.d));
    if (x.tipo == Operando::Data && comoNumero(y)) return resultaDiasDepois(c, x.d, -y.n);
    if (!comoNumero(x) || !comoNumero(y)) return resultaErro(c, kTipos);
    sqlite3_result_double(c, x.n - y.n);
}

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
    if (y == 0) return resultaErro(c, kDivisao);
    sqlite3_result_double(c, x / y);
}

// \ and Mod round both operands to whole numbers first.
void fIDiv(sqlite3_context* c, int, Args a) {
    double x, y;
    if (!doisNumeros(c, a, x, y)) return;
    x = arredondaPar(x);
    y = arredondaPar(y);
    if (y == 0) return resultaErro(c, kDivisao);
    sqlite3_result_int64(c, sqlite3_int64(std::trunc(x / y)));
}

void fMod(sqlite3_context* c, int, Args a) {
    double x, y;
    if (!doisNumeros(c, a, x, y)) return;
    x = arredondaPar(x);
    y = arredondaPar(y);
    if (y == 0) return resultaErro(c, kDivisao);
    sqlite3_result_int64(c, sqlite3_int64(std::fmod(x, y)));
}

void fPow(sqlite3_context* c, int, Args a) {
    double x, y;
    if (!doisNumeros(c, a, x, y)) return;
    const double r = std::pow(x, y);
    if (!std::isfinite(r)) return resultaErro(c, kArgumento);
    resultaNumero(c, r);
}

struct Registro {
    const char* nome;
    int argumentos; // -1: variable
    void (*funcao)(sqlite3_context*, int, sqlite3_value**);
    bool deterministica = true;
};

const Registro kFuncoes[] = {
    {"zov_left", 2, fLeft},
    {"zov_right", 2, fRight},
    {"zov_mid", -1, fMid},
    {"zov_len", 1, fLen},
    {"zov_instr", -1, fInStr},
    {"zov_trim", 1, fTrim},
    {"zov_ltrim", 1, fLTrim},
    {"zov_rtrim", 1, fRTrim},
    {"zov_ucase", 1, fUCase},
    {"zov_lcase", 1, fLCase},
    {"zov_space", 1, fSpace},
    {"zov_chr", 1, fChr},
    {"zov_asc", 1, fAsc},
    {"zov_str", 1, fStr},
    {"zov_val", 1, fVal},
    {"zov_cstr", 1, fCStr},
    {"zov_cint", 1, fCInt},
    {"zov_clng", 1, fCLng},
    {"zov_cdbl", 1, fCDbl},
    {"zov_ccur", 1, fCCur},
    {"zov_cdate", 1, fCDate},
    {"zov_int", 1, fInt},
    {"zov_fix", 1, fFix},
    {"zov_abs", 1, fAbs},
    {"zov_round", -1, fRound},
    {"zov_sgn", 1, fSgn},
    {"zov_date", 0, fDate, false},
    {"zov_now", 0, fNow, false},
    {"zov_time", 0, fTime, false},
    {"zov_day", 1, fDay},
    {"zov_month", 1, fMonth},
    {"zov_year", 1, fYear},
    {"zov_hour", 1, fHour},
    {"zov_minute", 1, fMinute},
    {"zov_second", 1, fSecond},
    {"zov_weekday", -1, fWeekday},
    {"zov_dateserial", 3, fDateSerial},
    {"zov_dateadd", 3, fDateAdd},
    {"zov_datediff", -1, fDateDiff},
    {"zov_datepart", -1, fDatePart},
    {"zov_format", -1, fFormat},
    {"zov_concat", -1, fConcat},
    {"zov_like", 2, fLike},
    {"zov_num", 1, fNum},
    {"zov_add", 2, fAdd},
    {"zov_sub", 2, fSub},
    {"zov_div", 2, fDiv},
    {"zov_idiv", 2, fIDiv},
    {"zov_mod", 2, fMod},
    {"zov_pow", 2, fPow},
};

} // namespace

void registraFuncoes(sqlite3* db) {
    for (const Registro& r : kFuncoes) {
        const int flags = SQLITE_UTF8 | (r.deterministica ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, r.nome, r.argumentos, flags, nullptr, r.funcao, nullptr, nullptr,
                                       nullptr) != SQLITE_OK)
            throw DbError(Erro::Generico,
                          QStringLiteral("Não foi possível registrar a função %1: %2")
                              .arg(QLatin1String(r.nome), QString::fromUtf8(sqlite3_errmsg(db))));
    }
    registraAgregados(db);
}

} // namespace zov::engine::dialect
