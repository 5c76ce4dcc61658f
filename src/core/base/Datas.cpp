/*
 * Turns typed text into date and time values, and tests values for emptiness and for a valid time
 * of day. TextoParaData splits the text at its blanks and hands the parts to LeData and LeHora,
 * which answer an invalid value when a part does not fit. It also builds display formats from
 * input masks. Only a date typed without a year depends on the current day.
 */
#include "core/base/Datas.h"

#include "core/base/Numeros.h"
#include "core/base/Relogio.h"

#include <QDateTime>
#include <QRegularExpression>

namespace zov::core {

namespace {

// Day zero of the stored date values: a time without a date lies on it.
const QDate kDataZero(1899, 12, 30);
// The text "2/1/100" read day first: the smallest dates the system holds.
const QDate kMenorData(100, 1, 2);

int AnoCompleto(const QString& ano) {
    const int valor = ano.toInt();
    // The length decides, not the value: "99" is 1999, but "0099" stays 99, which LeData then
    // refuses.
    if (ano.size() > 2) return valor;
    return valor < 30 ? 2000 + valor : 1900 + valor;
}

QDate LeData(const QString& texto) {
    // The \2 demands the same separator twice, so "25/12-98" is no date.
    static const QRegularExpression formato(
        QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})(?:\\2(\\d{1,4}))?$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch()) return {};
    const QString ano = m.captured(4);
    const int anoCompleto = ano.isEmpty() ? Hoje().year() : AnoCompleto(ano);
    if (anoCompleto < 100 || anoCompleto > 9999) return {};
    // A day such as 31/2 passes the pattern but gives an invalid QDate, which the callers test
    // for.
    return QDate(anoCompleto, m.captured(3).toInt(), m.captured(1).toInt());
}

QTime LeHora(const QString& texto) {
    static const QRegularExpression formato(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch()) return {};
    // Missing seconds are captured as an empty text, which toInt reads as 0.
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

bool SoBrancos(const QString& texto) {
    for (QChar c : texto)
        if (c != QLatin1Char(' ')) return false;
    return true;
}

} // namespace

QVariant TextoParaData(const QString& texto) {
    if (SoBrancos(texto)) return {};
    const QStringList partes = texto.simplified().split(QLatin1Char(' '));
    if (partes.size() == 1) {
        if (const QDate data = LeData(partes[0]); data.isValid()) return data;
        if (const QTime hora = LeHora(partes[0]); hora.isValid()) return QDateTime(kDataZero, hora);
    } else if (partes.size() == 2) {
        const QDate data = LeData(partes[0]);
        const QTime hora = LeHora(partes[1]);
        if (data.isValid() && hora.isValid()) return QDateTime(data, hora);
    }
    // One bad part rejects the whole: "25/12/1998 25:00" comes back as text, not as the date
    // alone.
    return texto;
}

bool Vazio(const QVariant& valor) {
    if (valor.isNull()) return true;
    switch (valor.typeId()) {
    case QMetaType::QString:
        return SoBrancos(valor.toString());
    case QMetaType::QDate:
        return !valor.toDate().isValid() || valor.toDate() <= kMenorData;
    case QMetaType::QDateTime:
        // Compares with midnight, so a later moment of that same day is not empty.
        return !valor.toDateTime().isValid() || valor.toDateTime() <= QDateTime(kMenorData, QTime(0, 0));
    case QMetaType::QTime:
        return !valor.toTime().isValid();
    default:
        return valor.canConvert<double>() && valor.toDouble() == 0.0;
    }
}

bool ValidaHora(const QVariant& valor) {
    QString texto;
    if (valor.typeId() == QMetaType::QDateTime)
        texto = valor.toDateTime().toString(QStringLiteral("hh:mm:ss"));
    else if (valor.typeId() == QMetaType::QTime)
        texto = valor.toTime().toString(QStringLiteral("hh:mm:ss"));
    else if (valor.typeId() == QMetaType::QDate)
        texto = QStringLiteral("00:00:00");
    else if (!valor.isNull())
        texto = valor.toString();
    // "08:30 PM" becomes "0830" and then "083000", which is valid; "8:30" leaves three characters
    // and is refused. AM and PM are dropped without shifting the hour.
    texto.removeIf([](QChar c) { return QStringLiteral("./-,: AMP").contains(c); });
    if (texto.isEmpty()) return true;
    if (texto.size() == 4) texto += QStringLiteral("00");
    if (texto.size() != 6) return false;
    return NumeroInicial(texto.mid(0, 2)) < 24 && NumeroInicial(texto.mid(2, 2)) < 60 &&
           NumeroInicial(texto.mid(4, 2)) < 60;
}

QString FormatoMascara(const QString& mascara, OrdemData ordem) {
    if (mascara.isEmpty()) return QStringLiteral("dd/mm/yy");
    if (!mascara.contains(QLatin1Char('9'))) return mascara;
    QString letras = mascara.contains(QLatin1Char(':')) ? QStringLiteral("hms")
                     : ordem == OrdemData::DiaMesAno    ? QStringLiteral("dmy")
                                                        : QStringLiteral("mdy");
    QString formato;
    // A separator uses up one letter even when no "9" came before it, so "99//99" gives "dd//yy"
    // day first. Once the letters run out, a "9" is copied as it is.
    for (QChar c : mascara) {
        if (c == QLatin1Char('9')) {
            formato += letras.isEmpty() ? c : letras.at(0);
        } else {
            formato += c;
            letras.remove(0, 1);
        }
    }
    return formato;
}

} // namespace zov::core
