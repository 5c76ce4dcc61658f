/*
 * Renders an SQLite value by a Format() pattern. formata replaces a named format by its pattern,
 * settles the few special formats itself, and then sends the value down one of two paths:
 * formataData walks the pattern letter by letter, while formataNumeros picks a section by sign and
 * formataNumero fills its digit mask. formatoDeData chooses the path from the pattern alone, not
 * from the value's type. If the value cannot be read as that kind, its plain text is returned.
 */
#include "engine/dialect/Formato.h"

#include "engine/dialect/Valores.h"

#include <QStringList>
#include <cmath>
#include <sqlite3.h>

namespace zov::engine::dialect {

namespace {

const QStringList kMeses = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                            "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
// Starts on Sunday because formataData indexes it with dayOfWeek() % 7: Qt's Sunday, 7, becomes 0
// and Monday stays 1.
const QStringList kDias = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                           "quinta-feira", "sexta-feira",   "sábado"};

// The result is an ordinary pattern that goes through the same code as a written one. Other text
// comes back unchanged, including "general date" and "general number", which formata handles.
QString nomeado(const QString& f) {
    const QString n = f.toLower();
    if (n == u"short date") return QStringLiteral("dd/mm/yyyy");
    if (n == u"medium date") return QStringLiteral("dd-mmm-yy");
    if (n == u"long date") return QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy");
    if (n == u"short time") return QStringLiteral("hh:nn");
    if (n == u"medium time") return QStringLiteral("hh:nn AM/PM");
    if (n == u"long time") return QStringLiteral("hh:nn:ss");
    if (n == u"fixed") return QStringLiteral("0.00");
    if (n == u"standard") return QStringLiteral("#,##0.00");
    if (n == u"percent") return QStringLiteral("0.00%");
    if (n == u"currency") return QStringLiteral("\"R$ \"#,##0.00;\"-R$ \"#,##0.00");
    return f;
}

// True when the format shows a date: it has date/time letters outside quotes and no digit
// placeholders.
bool formatoDeData(const QString& f) {
    bool aspas = false, letra = false;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i].toLower();
        if (c == u'"') aspas = !aspas;
        if (aspas) continue;
        if (c == u'\\') {
            ++i;
            continue;
        }
        // One digit placeholder decides for a number, even after date letters. The "R$ " of the
        // currency pattern is in quotes and is not looked at.
        if (c == u'0' || c == u'#') return false;
        if (QStringLiteral("dmyhnswq").contains(c)) letra = true;
    }
    return letra;
}

// Counts without regard to case, so "Dd" is a run of two. The result is at least 1, which keeps
// formataData's loop moving.
int repeticoes(const QString& f, int i) {
    int n = 1;
    while (i + n < f.size() && f[i + n].toLower() == f[i].toLower())
        ++n;
    return n;
}

QString doisDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString formataData(const DataHora& dh, const QString& f) {
    QString r;
    bool aposHora = false; // "m" right after an hour means minutes
    for (int i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        if (c == u'"') {
            // A quote left open takes the rest of the pattern as literal text.
            const int fim = f.indexOf(u'"', i + 1);
            r += f.mid(i + 1, (fim < 0 ? f.size() : fim) - i - 1);
            i = fim < 0 ? f.size() : fim + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < f.size()) {
            r += f[i + 1];
            i += 2;
            continue;
        }
        // Must come before the letter runs, or the "M" would be read as a month or minute.
        if (f.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            r += dh.hora.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
            continue;
        }
        const int n = repeticoes(f, i);
        const QDate& d = dh.data;
        if (c == u'd') {
            if (n == 1)
                r += QString::number(d.day());
            else if (n == 2)
                r += doisDigitos(d.day());
            else if (n == 3)
                r += kDias[d.dayOfWeek() % 7].left(3);
            else if (n == 4)
                r += kDias[d.dayOfWeek() % 7];
            else
                r += d.toString(QStringLiteral("dd/MM/yyyy"));
        } else if (c == u'm' && aposHora && n <= 2) {
            r += n == 1 ? QString::number(dh.hora.minute()) : doisDigitos(dh.hora.minute());
        } else if (c == u'm') {
            if (n == 1)
                r += QString::number(d.month());
            else if (n == 2)
                r += doisDigitos(d.month());
            else if (n == 3)
                r += kMeses[d.month() - 1].left(3);
            else
                r += kMeses[d.month() - 1];
        } else if (c == u'y') {
            if (n == 1)
                r += QString::number(d.dayOfYear());
            else if (n == 2)
                r += doisDigitos(d.year() % 100);
            else
                r += QString::number(d.year());
        } else if (c == u'h') {
            r += n == 1 ? QString::number(dh.hora.hour()) : doisDigitos(dh.hora.hour());
        } else if (c == u'n') {
            r += n == 1 ? QString::number(dh.hora.minute()) : doisDigitos(dh.hora.minute());
        } else if (c == u's') {
            r += n == 1 ? QString::number(dh.hora.second()) : doisDigitos(dh.hora.second());
        } else if (c == u'w') {
            // A single "w" gives the weekday from Sunday as 1 to Saturday as 7: Qt's 7 becomes 0 +
            // 1, and 6 becomes 6 + 1.
            r += n == 1 ? QString::number(d.dayOfWeek() % 7 + 1) : QString::number((d.dayOfYear() + 6) / 7);
        } else if (c == u'q') {
            // Integer division gives the quarter: March is 5 / 3 = 1, April is 6 / 3 = 2.
            r += QString::number((d.month() + 2) / 3);
        } else {
            // Copies from f, not from the lowered `c`, to keep the case as written.
            r += QString(n, f[i]);
        }
        // Spaces and colons leave the flag as it was, so "mm" in "hh:mm" is minutes. Other runs
        // reset it: in "hh/mm" the "/" makes "mm" the month again.
        if (c != u' ' && c != u':') aposHora = c == u'h';
        i += n;
    }
    return r;
}

// One section of a number format: literal text around one run of digit placeholders.
QString formataNumero(double valor, const QString& secao) {
    // The section is read in three stages: literals before the first placeholder go to the prefix,
    // placeholders to the mask, and the first literal after them ends the mask. For "0.0%" the
    // mask is "0.0" and the suffix "%", so 0.256 becomes 25.6 and prints as "25,6%".
    QString prefixo, sufixo, mascara;
    bool porcento = false, naMascara = false, depois = false;
    for (int i = 0; i < secao.size(); ++i) {
        const QChar c = secao[i];
        QString literal;
        if (c == u'"') {
            const int fim = secao.indexOf(u'"', i + 1);
            literal = secao.mid(i + 1, (fim < 0 ? secao.size() : fim) - i - 1);
            i = fim < 0 ? secao.size() : fim;
        } else if (c == u'\\' && i + 1 < secao.size()) {
            literal = secao[++i];
        } else if (!depois && (c == u'0' || c == u'#' || c == u'.' || c == u',')) {
            mascara += c;
            naMascara = true;
            continue;
        } else {
            // Only a "%" outside quotes and not escaped scales the value; a quoted one is plain
            // text.
            if (c == u'%') porcento = true;
            literal = c;
        }
        if (naMascara) depois = true;
        (depois ? sufixo : prefixo) += literal;
    }
    if (porcento) valor *= 100.0;
    const qsizetype ponto = mascara.indexOf(u'.');
    const QString inteira = ponto < 0 ? mascara : mascara.left(ponto);
    const QString decimal = ponto < 0 ? QString() : mascara.mid(ponto + 1);
    // A double carries no more than 17 significant digits; past 40 places only zeros follow.
    const int maxDecimais = int(std::min<qsizetype>(decimal.count(u'0') + decimal.count(u'#'), 340));
    // Each "0" is a place that must be shown, each "#" one shown only when needed. A comma
    // anywhere in the integer part turns on grouping for the whole number.
    const int minDecimais = int(std::min<qsizetype>(decimal.count(u'0'), 340));
    const int minInteiros = int(inteira.count(u'0'));
    const bool milhares = inteira.contains(u',');

    // Half away from zero, on the decimal digits as written.
    QString digitos = QString::number(std::fabs(valor) * (1.0 + 1e-15), 'f', maxDecimais);
    // The tiny factor applied above lifts values stored a hair under a half: 2.675 with two places
    // gives "2.68", not "2.67".
    QString parteInteira = digitos.section(u'.', 0, 0);
    QString parteDecimal = digitos.section(u'.', 1, 1);
    // Removes zeros that only "#" places asked for: 1.5 under "0.0##" is first "1.500" and ends as
    // "1,5".
    while (parteDecimal.size() > minDecimais && parteDecimal.endsWith(u'0'))
        parteDecimal.chop(1);
    // Without a "0" before the point the lone zero goes: 0.5 under "#.00" prints ",50".
    if (parteInteira == u"0" && minInteiros == 0) parteInteira.clear();
    while (parteInteira.size() < minInteiros)
        parteInteira.prepend(u'0');
    // Grouping comes after the padding, so added zeros are grouped too: 5 under "0,000" gives
    // "0.005". Working from right to left keeps the remaining positions valid while points are
    // inserted.
    if (milhares)
        for (qsizetype p = parteInteira.size() - 3; p > 0; p -= 3)
            parteInteira.insert(p, u'.');
    QString r = parteInteira;
    if (!parteDecimal.isEmpty()) r += u',' + parteDecimal;
    return prefixo + r + sufixo;
}

QString formataNumeros(double valor, const QString& f) {
    const QStringList secoes = f.split(u';');
    if (valor == 0.0 && secoes.size() >= 3 && !secoes[2].isEmpty()) return formataNumero(0.0, secoes[2]);
    // The negative section gets the absolute value and must write its own sign: -1234.5 as
    // currency gives "-R$ 1.234,50". An empty section falls back to the first one.
    if (valor < 0 && secoes.size() >= 2 && !secoes[1].isEmpty()) return formataNumero(-valor, secoes[1]);
    QString r = formataNumero(valor, secoes[0]);
    const bool algumDigito =
        std::any_of(r.begin(), r.end(), [](QChar c) { return c.isDigit() && c != u'0'; });
    // The sign is added only if a digit other than zero is shown, so -0.004 under "0.00" prints
    // "0,00". It goes before the prefix.
    if (valor < 0 && algumDigito) r.prepend(u'-');
    return r;
}

} // namespace

std::optional<QString> formata(sqlite3_value* valor, const QString& formatoEscrito) {
    if (valores::nulo(valor)) return std::nullopt;
    const QString f = nomeado(formatoEscrito);
    const QString texto = valores::texto(valor);
    if (f.isEmpty() || f.compare(QLatin1String("general number"), Qt::CaseInsensitive) == 0) return texto;
    if (f == u">") return texto.toUpper();
    if (f == u"<") return texto.toLower();
    if (f == u"@") return texto;
    // Must be tested before formatoDeData, which would take the letters of the name itself as date
    // codes. The time is shown only when it is not midnight.
    if (f.compare(QLatin1String("general date"), Qt::CaseInsensitive) == 0) {
        const auto d = valores::data(valor);
        if (!d) return texto;
        return formataData(*d, d->hora == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                      : QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    }
    if (formatoDeData(f)) {
        const auto d = valores::data(valor);
        return d ? formataData(*d, f) : texto;
    }
    const auto n = valores::numero(valor);
    return n ? formataNumeros(*n, f) : texto;
}

} // namespace zov::engine::dialect
