#include "engine/Valores.h"

#include <atomic>

#include "engine/Costuras.h"
#include "engine/DbError.h"
#include "engine/Decimal.h"
#include "engine/Tipos.h"

#include <QDateTime>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace zov::engine::Valores {

namespace {

int digitos(const QString& s, int de, int n) {
    int v = 0;
    for (int i = de; i < de + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "YYYY-MM-DD" as a QDate, "YYYY-MM-DD HH:MM:SS" as a QDateTime; invalid for any other text.
QVariant daTextoIso(const QString& s) {
    if ((s.size() != 10 && s.size() != 19) || s[4] != u'-' || s[7] != u'-') return QVariant();
    const QDate dia(digitos(s, 0, 4), digitos(s, 5, 2), digitos(s, 8, 2));
    if (!dia.isValid()) return QVariant();
    if (s.size() == 10) return QVariant(dia);
    const QTime hora(digitos(s, 11, 2), digitos(s, 14, 2), digitos(s, 17, 2));
    if (!hora.isValid() || s[10] != u' ') return QVariant();
    return QVariant(QDateTime(dia, hora));
}

// daTextoIso over ASCII bytes: a value of -1 for a field that is not all digits, as digitos gives.
int digitosAscii(const char* s, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// QDate(ano, mes, dia), counted here for the years 1 to 9999 (QDate's own check and count of the
// day cost as much as the rest of reading a date); other years are left to QDate.
QDate diaDe(int ano, int mes, int dia) {
    static constexpr int kDiasDoMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || ano > 9999 || mes < 1 || mes > 12 || dia < 1) return QDate(ano, mes, dia);
    const bool bissexto = ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
    if (dia > kDiasDoMes[mes - 1] + (mes == 2 && bissexto ? 1 : 0)) return QDate();
    // The Julian day of a Gregorian date, counted from March so that February's length comes last.
    const int a = (14 - mes) / 12, y = ano + 4800 - a, m = mes + 12 * a - 3;
    return QDate::fromJulianDay(dia + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

// A stored date: valido false for a text that is no date.
struct DataLida {
    bool valida = false;
    bool comHora = false;
    QDate dia;
    QTime hora;
};

// The same answer as daTextoIso for a UTF-8 text whose bytes are the characters it was parsed
// from: every place daTextoIso tests holds an ASCII digit or separator here, so a text this accepts
// reads the same as a QString. One it refuses is left to daTextoIso when it has other bytes (its
// QString length differs from its byte count), else it is no date.
DataLida daIsoUtf8(const char* s, std::uint32_t n) {
    DataLida d;
    if ((n != 10 && n != 19) || s[4] != '-' || s[7] != '-') return d;
    d.dia = diaDe(digitosAscii(s, 4), digitosAscii(s + 5, 2), digitosAscii(s + 8, 2));
    if (!d.dia.isValid()) return d;
    if (n == 10) {
        d.valida = true;
        return d;
    }
    d.hora = QTime(digitosAscii(s + 11, 2), digitosAscii(s + 14, 2), digitosAscii(s + 17, 2));
    d.valida = d.hora.isValid() && s[10] == ' ';
    d.comHora = true;
    return d;
}

bool soAscii(const char* s, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

const QDate kDiaZero(1899, 12, 30);

void poeDoisDigitos(char16_t* p, int v) {
    p[0] = char16_t(u'0' + v / 10);
    p[1] = char16_t(u'0' + v % 10);
}

// "YYYY-MM-DD" into p (10 characters), as "%04d-%02d-%02d" writes it for the years 0 to 9999.
void poeDia(char16_t* p, const QDate& d) {
    const int ano = d.year();
    poeDoisDigitos(p, ano / 100);
    poeDoisDigitos(p + 2, ano % 100);
    p[4] = u'-';
    poeDoisDigitos(p + 5, d.month());
    p[7] = u'-';
    poeDoisDigitos(p + 8, d.day());
}

QString textoDeDia(const QDate& d) {
    const int ano = d.year();
    if (ano < 0 || ano > 9999) { // outside what the stored form was made for: as printf writes it
        char texto[24];
        return QString::fromLatin1(
            texto, std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", ano, d.month(), d.day()));
    }
    char16_t texto[10];
    poeDia(texto, d);
    return QString(reinterpret_cast<const QChar*>(texto), 10);
}

[[noreturn]] void conversao(const QVariant& v, int tipo) {
    throw DbError(Erro::ConversaoDeTipo,
                  QStringLiteral("Erro de conversão de tipo: '%1' não serve para um campo do tipo %2.")
                      .arg(v.toString())
                      .arg(tipo));
}

// A calendar day and a wall-clock time, as stored: kept apart from QDateTime, whose local time
// would move a midnight that fell in a summer-time gap, or a day number counted from 1899 (when
// the zone's offset was not a whole hour), to another time.
struct DiaEHora {
    QDate dia;
    QTime hora;
};

DiaEHora comoData(const QVariant& v, int tipo) {
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime().toLocalTime();
        if (!d.isValid()) conversao(v, tipo);
        return {d.date(), d.time()};
    }
    case QMetaType::QDate:
        if (!v.toDate().isValid()) conversao(v, tipo);
        return {v.toDate(), QTime(0, 0)};
    case QMetaType::QTime:
        if (!v.toTime().isValid()) conversao(v, tipo);
        return {kDiaZero, v.toTime()};
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        const qsizetype espaco = s.indexOf(u' ');
        const QString textoDia = espaco < 0 ? s : s.left(espaco);
        QDate dia = QDate::fromString(textoDia, QStringLiteral("yyyy-MM-dd"));
        if (!dia.isValid()) dia = QDate::fromString(textoDia, QStringLiteral("dd/MM/yyyy"));
        const QTime hora =
            espaco < 0 ? QTime(0, 0) : QTime::fromString(s.mid(espaco + 1), QStringLiteral("HH:mm:ss"));
        if (!dia.isValid() || !hora.isValid()) conversao(v, tipo);
        return {dia, hora};
    }
    default: {
        bool ok = false;
        const double serial = v.toDouble(&ok); // the engine's day number, days since 30/12/1899
        if (!ok || !std::isfinite(serial)) conversao(v, tipo);
        const double dias = std::floor(serial);
        qint64 ms = qint64((serial - dias) * 86400000.0 + 0.5);
        qint64 diasInteiros = qint64(dias);
        if (ms >= 86400000) ++diasInteiros, ms -= 86400000;
        return {kDiaZero.addDays(diasInteiros), QTime::fromMSecsSinceStartOfDay(int(ms))};
    }
    }
}

std::int64_t comoInteiro(const QVariant& v, int tipo) {
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    if (v.canConvert<Decimal>() && v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toInteger();
    bool ok = false;
    const double d = std::nearbyint(v.toDouble(&ok));
    if (!ok || !(std::fabs(d) < 9.2e18)) conversao(v, tipo);
    return static_cast<std::int64_t>(d);
}

// An integer of the field's type: byte 0 to 255, integer 16 bits, long 32 bits. A value beyond
// them would come back from the file as another number.
std::int64_t comoInteiroDoTipo(const QVariant& v, int tipo) {
    const std::int64_t n = comoInteiro(v, tipo);
    const bool cabe = tipo == dbByte      ? n >= 0 && n <= 255
                      : tipo == dbInteger ? n >= INT16_MIN && n <= INT16_MAX
                                          : n >= INT32_MIN && n <= INT32_MAX;
    if (!cabe) conversao(v, tipo);
    return n;
}

double comoReal(const QVariant& v, int tipo) {
    if (v.typeId() == qMetaTypeId<Decimal>()) return v.value<Decimal>().toDouble();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString
                         ? v.toString().trimmed().replace(u',', u'.').toDouble(&ok)
                         : v.toDouble(&ok);
    if (!ok) conversao(v, tipo);
    return d;
}

bool comoLogico(const QVariant& v, int tipo) {
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
    }
    return comoInteiro(v, tipo) != 0;
}

} // namespace

namespace {

QString textoDeDiaEHora(const QDate& dia, const QTime& hora) {
    if (hora == QTime(0, 0)) return textoDeDia(dia);
    if (!hora.isValid() || dia.year() < 0 || dia.year() > 9999) {
        char texto[48];
        int n = std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", dia.year(), dia.month(), dia.day());
        n += std::snprintf(texto + n, sizeof texto - size_t(n), " %02d:%02d:%02d", hora.hour(), hora.minute(),
                           hora.second());
        return QString::fromLatin1(texto, n);
    }
    char16_t texto[19];
    poeDia(texto, dia);
    texto[10] = u' ';
    poeDoisDigitos(texto + 11, hora.hour());
    texto[13] = u':';
    poeDoisDigitos(texto + 14, hora.minute());
    texto[16] = u':';
    poeDoisDigitos(texto + 17, hora.second());
    return QString(reinterpret_cast<const QChar*>(texto), 19);
}

// A long as an int; a stored number beyond 32 bits (a computed column typed long by its first
// value, a value written by another tool) stays whole rather than wrapping to another number.
QVariant inteiroLongo(std::int64_t n) {
    if (n >= INT32_MIN && n <= INT32_MAX) return QVariant(int(n));
    return QVariant(qlonglong(n));
}

} // namespace

QVariant paraArmazenar(const QVariant& v, int tipo) {
    if (!v.isValid() ||
        (v.isNull() && v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray))
        return QVariant();
    switch (tipo) {
    case dbBoolean:
        return QVariant(qlonglong(comoLogico(v, tipo) ? -1 : 0));
    case dbByte:
    case dbInteger:
    case dbLong:
        return QVariant(qlonglong(comoInteiroDoTipo(v, tipo)));
    case dbCurrency:
        try {
            if (v.typeId() == qMetaTypeId<Decimal>()) return QVariant(v.value<Decimal>().toDouble());
            return QVariant(Decimal::fromDouble(comoReal(v, tipo)).toDouble());
        } catch (const std::exception&) {
            conversao(v, tipo);
        }
    case dbSingle:
        return QVariant(double(float(comoReal(v, tipo))));
    case dbDouble:
        return QVariant(comoReal(v, tipo));
    case dbDate:
        if (v.typeId() == QMetaType::QDate) {
            const QDate d = v.toDate();
            if (!d.isValid()) conversao(v, tipo);
            return QVariant(textoDeDia(d));
        }
        {
            const DiaEHora d = comoData(v, tipo);
            return QVariant(textoDeDiaEHora(d.dia, d.hora));
        }
    case dbText:
    case dbMemo:
        if (v.typeId() == qMetaTypeId<Decimal>()) return QVariant(v.value<Decimal>().format(4, u'.'));
        return QVariant(v.toString());
    case dbLongBinary:
        return QVariant(v.toByteArray());
    default:
        if (v.typeId() == QMetaType::Bool) return QVariant(qlonglong(v.toBool() ? -1 : 0));
        if (v.typeId() == qMetaTypeId<Decimal>()) return QVariant(v.value<Decimal>().toDouble());
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
            const DiaEHora d = comoData(v, dbDate);
            return QVariant(textoDeDiaEHora(d.dia, d.hora));
        }
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return QVariant(v.toDouble());
        if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) return v;
        return QVariant(v.toLongLong());
    }
}

QVariant deArmazenado(const QVariant& a, int tipo) {
    if (!a.isValid()) return QVariant();
    switch (tipo) {
    case dbBoolean:
        return QVariant(a.toLongLong() != 0);
    case dbByte:
    case dbInteger:
    case dbLong:
        return inteiroLongo(a.toLongLong());
    case dbCurrency:
        return QVariant::fromValue(Decimal::fromDouble(a.toDouble()));
    case dbSingle:
        return QVariant(float(a.toDouble()));
    case dbDouble:
        return QVariant(a.toDouble());
    case dbDate:
        if (a.typeId() == QMetaType::QString) {
            const QVariant d = daTextoIso(a.toString());
            return d.isValid() ? d : a;
        }
        {
            const DiaEHora d = comoData(a, tipo);
            return d.hora == QTime(0, 0) ? QVariant(d.dia) : QVariant(QDateTime(d.dia, d.hora));
        }
    case dbText:
    case dbMemo:
        return a.typeId() == QMetaType::QString ? a : QVariant(a.toString());
    case dbLongBinary:
        return QVariant(a.toByteArray());
    default:
        if (a.typeId() == QMetaType::LongLong) {
            const qlonglong n = a.toLongLong();
            if (n >= INT32_MIN && n <= INT32_MAX) return QVariant(int(n));
        }
        return a;
    }
}

namespace {

// Whether deArmazenado converts a stored value for a field of type `tipo` (else it hands a
// stored text, double or blob back as it is).
bool convertido(int tipo) {
    return (tipo >= dbBoolean && tipo <= dbDate) || tipo == dbText || tipo == dbMemo || tipo == dbLongBinary;
}

// The conversions of deCelula past its common cases, kept out of it so that its own calls stay
// light (a large read calls it once per value).
[[gnu::noinline]] QVariant deInteiro(std::int64_t n, int tipo) {
    switch (tipo) {
    case dbBoolean:
        return QVariant(n != 0);
    case dbByte:
    case dbInteger:
    case dbLong:
        return inteiroLongo(n);
    case dbDouble:
        return QVariant(double(n));
    default:
        if (convertido(tipo)) return deArmazenado(QVariant(qlonglong(n)), tipo);
        if (n >= INT32_MIN && n <= INT32_MAX) return QVariant(int(n));
        return QVariant(qlonglong(n));
    }
}

// A QVariant of a Decimal, copied from one made once and then set in place: making it from its
// type (QVariant::fromValue) looks the type up each time and cost as much as the rest of the value.
QVariant varianteDeDecimal(Decimal d) {
    static const QVariant kModelo = QVariant::fromValue(Decimal());
    QVariant v(kModelo);
    v.setValue(d);
    return v;
}

[[gnu::noinline]] QVariant deReal(double d, int tipo) {
    switch (tipo) {
    case dbCurrency:
        return varianteDeDecimal(Decimal::fromDouble(d));
    case dbSingle:
        return QVariant(float(d));
    case dbDouble:
        return QVariant(d);
    default:
        return convertido(tipo) ? deArmazenado(QVariant(d), tipo) : QVariant(d);
    }
}

// A QVariant holding the text, moved in: QVariant(const QString&) would take a reference to it and
// drop the temporary's, two atomic operations per value on a large read. It starts from an empty
// text, not from the bare type: a variant made from the type alone stays isNull() after setValue.
QVariant varianteDeTexto(const char* s, std::uint32_t n) {
    QVariant v{QString()};
    v.setValue(QString::fromUtf8(s, qsizetype(n)));
    return v;
}

[[gnu::noinline]] QVariant deTexto(const char* s, std::uint32_t n, int tipo) {
    if (tipo == dbDate) {
        const DataLida d = daIsoUtf8(s, n);
        if (d.valida) return d.comHora ? QVariant(QDateTime(d.dia, d.hora)) : QVariant(d.dia);
        // Not a date: the text itself, unless its QString may read as one (see daIsoUtf8).
        if ((n != 10 && n != 19) || soAscii(s, n)) return varianteDeTexto(s, n);
    }
    if (tipo == dbText || tipo == dbMemo || !convertido(tipo)) return varianteDeTexto(s, n);
    return deArmazenado(varianteDeTexto(s, n), tipo);
}

[[gnu::noinline]] QVariant deBlob(const char* s, std::uint32_t n, int tipo) {
    return deArmazenado(QVariant(QByteArray(s, qsizetype(n))), tipo);
}

} // namespace

QVariant deCelula(const Linhas::Celula& c, int tipo) {
    switch (c.tipo) {
    case Linhas::Tipo::Inteiro:
        if (tipo == dbLong || tipo == dbInteger || tipo == dbByte) return inteiroLongo(c.inteiro);
        return deInteiro(c.inteiro, tipo);
    case Linhas::Tipo::Real:
        return deReal(c.real, tipo);
    case Linhas::Tipo::Texto:
        if (tipo == dbText || tipo == dbMemo) return varianteDeTexto(c.dados, c.n);
        return deTexto(c.dados, c.n, tipo);
    case Linhas::Tipo::Blob:
        return deBlob(c.dados, c.n, tipo);
    default:
        return QVariant();
    }
}

QVariant valorPadrao(const QString& expressao, int tipo) {
    const QString e = expressao.trimmed();
    if (e.isEmpty() || e.compare(QStringLiteral("Null"), Qt::CaseInsensitive) == 0) return QVariant();
    if (e.size() >= 2 && (e.front() == u'"' || e.front() == u'\'') && e.back() == e.front())
        return deArmazenado(paraArmazenar(QVariant(e.mid(1, e.size() - 2)), tipo), tipo);
    if (e.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return deArmazenado(QVariant(-1LL), tipo ? tipo : dbBoolean);
    if (e.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return deArmazenado(QVariant(0LL), tipo ? tipo : dbBoolean);
    const QString funcao = e.toLower();
    if (funcao == QStringLiteral("date()"))
        return deArmazenado(paraArmazenar(Agora().date(), dbDate), tipo);
    if (funcao == QStringLiteral("now()"))
        return deArmazenado(paraArmazenar(Agora(), dbDate), tipo);
    bool ok = false;
    const double numero = e.toDouble(&ok);
    if (ok) {
        try {
            return deArmazenado(paraArmazenar(QVariant(numero), tipo), tipo);
        } catch (const DbError&) {
            return QVariant();
        }
    }
    return QVariant();
}

QString padraoSql(const QString& expressao, int tipo) {
    const QString e = expressao.trimmed().toLower();
    if (e == QStringLiteral("date()")) return QStringLiteral("(date('now','localtime'))");
    if (e == QStringLiteral("now()")) return QStringLiteral("(datetime('now','localtime'))");
    const QVariant v = valorPadrao(expressao, tipo);
    if (!v.isValid()) return {};
    const QVariant a = paraArmazenar(v, tipo);
    if (a.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + a.toString().replace(u'\'', QStringLiteral("''")) + QLatin1Char('\'');
    if (a.typeId() == QMetaType::Double) return QString::number(a.toDouble(), 'g', 17);
    if (a.typeId() == QMetaType::LongLong) return QString::number(a.toLongLong());
    return {};
}

} // namespace zov::engine::Valores

namespace zov::engine {

QDateTime Agora() {
    return costuras::Agora ? costuras::Agora() : QDateTime::currentDateTime();
}

} // namespace zov::engine
