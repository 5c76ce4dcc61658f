/*
 * Converts dates and times between text, the DataHora pair and a serial day number. The text
 * readers split the input into small integers and leave range checks to QDate and QTime, so an
 * impossible date such as 31/02 gives nothing instead of being adjusted. deTextoLocal and
 * deLiteral share dataEHora and differ in the order of day and month. paraSerial and deSerial
 * count days from the same kDiaZero.
 */
#include "engine/dialect/DataHora.h"

#include <QStringList>
#include <cmath>

namespace zov::engine::dialect::datas {

namespace {

bool numeroInteiro(QStringView s, int& n) {
    // Four characters at most: enough for a year, and too few to overflow an int.
    if (s.isEmpty() || s.size() > 4) return false;
    bool ok = false;
    n = s.toInt(&ok);
    return ok;
}

// Two-digit years as the workstation reads them: 00-29 are 2000s, 30-99 are 1900s.
int anoCompleto(int ano, int digitos) {
    // Goes by the digits written, not by the value: "29" becomes 2029, while "0029" stays year 29.
    if (digitos > 2) return ano;
    return ano < 30 ? 2000 + ano : 1900 + ano;
}

std::optional<QTime> hora(QStringView s) {
    const auto partes = s.split(u':');
    if (partes.size() < 2 || partes.size() > 3) return std::nullopt;
    int h = 0, m = 0, seg = 0;
    if (!numeroInteiro(partes[0], h) || !numeroInteiro(partes[1], m)) return std::nullopt;
    if (partes.size() == 3 && !numeroInteiro(partes[2], seg)) return std::nullopt;
    QTime t(h, m, seg);
    if (!t.isValid()) return std::nullopt;
    return t;
}

// Day, month and year separated by "/", "-" or "."; `diaPrimeiro` chooses d/m/y or m/d/y.
std::optional<QDate> dataComBarras(QStringView s, bool diaPrimeiro) {
    QChar sep;
    // The first separator found must be the only kind used: "1/2-2020" splits at "/" into two
    // parts and is refused.
    for (QChar c : s)
        if (c == u'/' || c == u'-' || c == u'.') {
            sep = c;
            break;
        }
    if (sep.isNull()) return std::nullopt;
    const auto partes = s.split(sep);
    if (partes.size() != 3) return std::nullopt;
    int a = 0, b = 0, ano = 0;
    if (!numeroInteiro(partes[0], a) || !numeroInteiro(partes[1], b) || !numeroInteiro(partes[2], ano))
        return std::nullopt;
    // A first part of four characters is the year whatever `diaPrimeiro` says; here `ano` holds
    // the day.
    if (partes[0].size() == 4) { // yyyy-mm-dd
        QDate d(a, b, ano);
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    ano = anoCompleto(ano, int(partes[2].size()));
    // "5/3/24" is 5 March 2024 with the day first and 3 May 2024 with the month first. An invalid
    // result is not retried in the other order.
    QDate d = diaPrimeiro ? QDate(ano, b, a) : QDate(ano, a, b);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<DataHora> dataEHora(QStringView texto, bool diaPrimeiro) {
    const QStringView s = texto.trimmed();
    const qsizetype espaco = s.indexOf(u' ');
    const QStringView parteData = espaco < 0 ? s : s.left(espaco);
    const QStringView parteHora = espaco < 0 ? QStringView() : s.mid(espaco + 1).trimmed();
    // Without a space, a colon marks a time alone, which is placed on day zero.
    if (espaco < 0 && parteData.contains(u':')) {
        auto t = hora(parteData);
        if (!t) return std::nullopt;
        return DataHora{kDiaZero, *t};
    }
    auto d = dataComBarras(parteData, diaPrimeiro);
    if (!d) return std::nullopt;
    DataHora r{*d, QTime(0, 0)};
    if (!parteHora.isEmpty()) {
        auto t = hora(parteHora);
        if (!t) return std::nullopt;
        r.hora = *t;
    }
    return r;
}

} // namespace

std::optional<DataHora> deIso(QStringView s) {
    // The lengths are those of the date alone, with HH:MM and with HH:MM:SS. This check must come
    // first, as the indexing below relies on it.
    if (s.size() != 10 && s.size() != 16 && s.size() != 19) return std::nullopt;
    if (s[4] != u'-' || s[7] != u'-') return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!s[i].isDigit()) return std::nullopt;
    QDate d(s.left(4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
    if (!d.isValid()) return std::nullopt;
    DataHora r{d, QTime(0, 0)};
    if (s.size() > 10) {
        if (s[10] != u' ' && s[10] != u'T') return std::nullopt;
        auto t = hora(s.mid(11));
        if (!t) return std::nullopt;
        r.hora = *t;
    }
    return r;
}

std::optional<DataHora> deTextoLocal(QStringView texto) {
    // Tried first because it also takes "T" between date and time, which dataEHora does not split.
    if (auto iso = deIso(texto.trimmed())) return iso;
    return dataEHora(texto, true);
}

std::optional<DataHora> deLiteral(QStringView texto) {
    return dataEHora(texto, false);
}

QString paraIso(const DataHora& d) {
    const QString dia = d.data.toString(QStringLiteral("yyyy-MM-dd"));
    // A midnight time is dropped, so a date alone and the same date at 00:00 are stored as one
    // text.
    if (d.hora == QTime(0, 0)) return dia;
    return dia + u' ' + d.hora.toString(QStringLiteral("HH:mm:ss"));
}

bool noIntervalo(const QDate& d) {
    return d.isValid() && d.year() >= 100 && d.year() <= 9999;
}

double paraSerial(const DataHora& d) {
    // The time is added before day zero too: 29/12/1899 18:00 is -1 + 0.75 = -0.25. deSerial
    // undoes this with floor, so the two must change together.
    return double(kDiaZero.daysTo(d.data)) + d.hora.msecsSinceStartOfDay() / 86400000.0;
}

std::optional<DataHora> deSerial(double serial) {
    // Checked before the conversion to an integer, which is undefined for NaN or huge values. The
    // last day of 9999 is serial 2958465, inside the limit.
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6) return std::nullopt;
    const double dias = std::floor(serial);
    // Whole seconds: the engine keeps no fraction of a second.
    qint64 segundos = qint64(std::llround((serial - dias) * 86400.0));
    qint64 d = qint64(dias);
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which must become midnight of
    // day 2, since addSecs would wrap without changing the date.
    if (segundos >= 86400) {
        segundos -= 86400;
        ++d;
    }
    const QDate dia = kDiaZero.addDays(d);
    if (!noIntervalo(dia)) return std::nullopt;
    return DataHora{dia, QTime(0, 0).addSecs(int(segundos))};
}

} // namespace zov::engine::dialect::datas
