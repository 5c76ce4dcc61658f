/*
 * Converts field values to display text and back, guided by an analysed Mascara. TextoDoValor
 * takes a value: under a date mask it goes to FormataData, under other masks through
 * TextoSimplesDoValor into FormatText. FormatText strips the mask's literals, pads codes, puts the
 * literals back and then hands numbers to FormataNumero and dates to FormataDataTexto.
 * ValorDoTexto goes the other way, choosing by mask type. The decimal and grouping separators are
 * shared globals read during each call, and the formatting methods leave the object unchanged.
 */
#include "shell/campos/FormatoCampo.h"

#include "core/base/Datas.h"
#include "core/base/Numeros.h"
#include "core/base/Separadores.h"
#include "core/base/Textos.h"
#include "engine/Decimal.h"
#include "shell/campos/TipoCampo.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <stdexcept>

namespace zov::shell {

using core::gSepDecimal;
using core::gSepMilhar;

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this file.
const QString gEspacos = QString(3, QChar(0xA0));

namespace {

// Trims only the plain blank; tabs and the non-breaking spaces of gEspacos stay. A text of blanks
// alone gives an empty one.
QString SemBrancos(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

bool EhData(const QVariant& valor) {
    const auto tipo = valor.typeId();
    return tipo == QMetaType::QDate || tipo == QMetaType::QDateTime || tipo == QMetaType::QTime;
}

// A number the system writes in exponent form below 0.0001 ("1,5E-05"), written out in plain digits.
QString SemExpoente(const QString& texto) {
    // Only negative exponents match, with either "." or "," as the mark; any other text is
    // returned untouched.
    static const QRegularExpression expoente(QStringLiteral("^([-+]?)(\\d+)(?:[.,](\\d*))?[eE]-(\\d+)$"));
    const auto achado = expoente.match(SemBrancos(texto));
    if (!achado.hasMatch()) return texto;
    const QString inteira = achado.captured(2);
    const QString digitos = inteira + achado.captured(3);
    // Place of the decimal mark within the joined digits: "1,5E-05" gives digits "15" and 1 - 5 =
    // -4, so four zeros go in front and the result is "0,000015". "123,4E-1" gives 3 - 1 = 2 and
    // "12,34".
    const int ponto = static_cast<int>(inteira.size()) - achado.captured(4).toInt();
    const QString sinal = achado.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
    if (ponto <= 0)
        return sinal + QLatin1Char('0') + gSepDecimal + QString(-ponto, QLatin1Char('0')) + digitos;
    return sinal + digitos.left(ponto) + gSepDecimal + digitos.mid(ponto);
}

// Qt's format for one of the field masks' date formats.
QString FormatoQt(const QString& formato) {
    QString resultado;
    QChar anterior;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar letra = formato.at(i).toLower();
        qsizetype fim = i;
        // Takes a whole run of the same letter at once, because its length decides the form ("mm"
        // or "mmm").
        while (fim < formato.size() && formato.at(fim).toLower() == letra)
            ++fim;
        const qsizetype n = fim - i;
        if (letra == QLatin1Char('m')) {
            qsizetype seguinte = fim;
            while (seguinte < formato.size() && !formato.at(seguinte).isLetter())
                ++seguinte;
            // Qt writes minutes as "m" and months as "M", so the neighbouring letters decide, with
            // separators skipped. In "hh:mm" the last letter was "h", in "mm:ss" the next is "s":
            // both are minutes. In "dd/mm/yyyy" neither holds, so it becomes "MM".
            const bool minuto = anterior == QLatin1Char('h') ||
                                (seguinte < formato.size() && formato.at(seguinte).toLower() == 's');
            resultado += QString(n, minuto ? QLatin1Char('m') : QLatin1Char('M'));
        } else if (QStringLiteral("dhs").contains(letra)) {
            resultado += QString(n, letra);
        } else if (letra == QLatin1Char('y')) {
            resultado += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (letra.isLetter()) {
            // Quoted so that Qt prints the letters as they are instead of reading them as format
            // codes.
            resultado += QLatin1Char('\'') + formato.mid(i, n) + QLatin1Char('\'');
        } else {
            resultado += formato.mid(i, n);
        }
        if (letra.isLetter()) anterior = letra;
        i = fim;
    }
    return resultado;
}

QVariant NumeroDoTexto(const QString& texto) {
    if (texto.isEmpty()) return QVariant::fromValue(Decimal(0));
    // The exact parse comes first, so decimal digits do not pass through a double; only a text it
    // rejects takes the ValorNumerico route. Both separators must hold at least one character for
    // at(0).
    if (auto exato = Decimal::parse(SemBrancos(texto), gSepDecimal.at(0), gSepMilhar.at(0)))
        return QVariant::fromValue(*exato);
    const double valor = core::ValorNumerico(texto);
    try {
        return QVariant::fromValue(Decimal::fromDouble(valor));
    } catch (const std::overflow_error&) {
        return valor;
    }
}

} // namespace

QString AgrupaMilhares(const QString& inteiro) {
    QString digitos = inteiro;
    QString sinal;
    if (digitos.startsWith(QLatin1Char('-')) || digitos.startsWith(QLatin1Char('+'))) {
        sinal = digitos.at(0) == QLatin1Char('-') ? QStringLiteral("-") : QString();
        digitos.remove(0, 1);
    }
    if (digitos.isEmpty()) return inteiro;
    // isDigit also accepts digits of other scripts, so the range test limits the text to 0-9.
    for (QChar c : digitos)
        if (!c.isDigit() || c.unicode() >= 128) return inteiro;
    qsizetype zeros = 0;
    // Stops before the last digit, so "000" becomes "0" and not an empty text.
    while (zeros < digitos.size() - 1 && digitos.at(zeros) == QLatin1Char('0'))
        ++zeros;
    digitos.remove(0, zeros);
    // Inserting from the right leaves the positions still to come unmoved: "1234567" gets its
    // first mark at 4 ("1234.567") and the next at 1 ("1.234.567").
    for (qsizetype pos = digitos.size() - 3; pos > 0; pos -= 3)
        digitos.insert(pos, gSepMilhar);
    return sinal + digitos;
}

QString FormataData(const QVariant& data, const QString& formato) {
    // A fixed locale, so month names come out in Brazilian Portuguese whatever the system's
    // language.
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    const QString qt = FormatoQt(formato);
    switch (data.typeId()) {
    case QMetaType::QDate:
        return local.toString(data.toDate(), qt);
    case QMetaType::QDateTime:
        return local.toString(data.toDateTime(), qt);
    case QMetaType::QTime:
        // A time alone is placed on 30/12/1899, the same day TextoSimplesDoValor reads as "no
        // date", so that one date-and-time format serves it too.
        return local.toString(QDateTime(QDate(1899, 12, 30), data.toTime()), qt);
    default:
        return {};
    }
}

bool EhValorNumerico(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return valor.metaType() == QMetaType::fromType<Decimal>();
    }
}

QString TextoSimplesDoValor(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return {};
    if (valor.canConvert<Decimal>() && valor.metaType() == QMetaType::fromType<Decimal>()) {
        QString texto = valor.value<Decimal>().format(Decimal::kCasas, gSepDecimal.at(0));
        // The decimal mark stops this loop, so zeros of the whole part survive: "100,00" becomes
        // "100," and the next step leaves "100".
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(gSepDecimal)) texto.chop(gSepDecimal.size());
        return texto;
    }
    if (valor.typeId() == QMetaType::QDate) return FormataData(valor, QStringLiteral("dd/mm/yyyy"));
    if (valor.typeId() == QMetaType::QDateTime) {
        const QDateTime momento = valor.toDateTime();
        // Tested before midnight, so 00:00 on the base day is written as the time "00:00:00" and
        // not as a date in 1899.
        if (momento.date() == QDate(1899, 12, 30)) return FormataData(valor, QStringLiteral("hh:mm:ss"));
        if (momento.time() == QTime(0, 0)) return FormataData(valor, QStringLiteral("dd/mm/yyyy"));
        return FormataData(valor, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    }
    return core::TextoDoValor(valor);
}

FormatoCampo::FormatoCampo(Mascara mascara, QString mascaraTexto, QString stuffChar, bool comLista)
    : mascara_(std::move(mascara)), mascaraTexto_(std::move(mascaraTexto)), stuffChar_(std::move(stuffChar)),
      comLista_(comLista) {}

// A text whose marks ("-", "/", "(") stand where the mask has none was written in another shape
// (a stored "98860-4280" under a mask with an area code): re-masking would move its digits into
// other places, so it is shown as it is. What is typed through the mask always keeps its shape.
bool FormatoCampo::ForaDoFormato(const QString& texto) const {
    if (mascara_.Tipo != kTexto || !mascara_.TemLiteral()) return false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char(' ') || !Mascara::EhLiteral(c)) continue;
        // Compares by index in the text as received. Under "(99)99999-9999", the "-" of
        // "98860-4280" is at index 5, where the mask has a "9", so the text counts as out of
        // shape. Blanks are skipped above and never decide this.
        if (i >= mascara_.MascaraInterna.size() || mascara_.MascaraInterna.at(i) != c) return true;
    }
    return false;
}

QString FormatoCampo::FormatText(const QString& texto) const {
    if (mascara_.Tipo == kMemo || texto.isEmpty() || ForaDoFormato(texto)) return texto;
    QString s = mascara_.TiraLiterais(texto, 1);
    // The code is fitted to the number of placeholders while its literals are out. With mask
    // "999-99" and fill "0", "1234" becomes "01234" and later "012-34"; a longer "123456" keeps
    // its rightmost five and ends as "234-56".
    if (mascara_.Tipo == kTexto && !mascara_.MascaraInterna.isEmpty() && !stuffChar_.isEmpty()) {
        s = SemBrancos(s);
        const int posicoes = mascara_.Posicoes();
        s = s.size() < posicoes ? QString(posicoes - s.size(), stuffChar_.at(0)) + s : s.right(posicoes);
    }
    // A numeric working mask is all "9", so this adds nothing to a number; a date typed as
    // "15082024" gets its slashes here, before it is parsed.
    s = mascara_.PoeLiterais(s, 0);
    if (EhNumerico(mascara_.Tipo) && !comLista_) return FormataNumero(s);
    if (mascara_.Tipo == kData) return FormataDataTexto(s);
    return s;
}

QString FormatoCampo::FormataNumero(const QString& texto) const {
    // Exponents are expanded before the cuts below, which would otherwise take the digits of
    // "1,5E-05" as 1,5.
    const QString s = SemExpoente(texto);
    const qsizetype marca = s.indexOf(gSepDecimal);
    QString inteira = marca < 0 ? s : s.left(marca);
    // Grouping marks go first so they do not use up places; the leftmost characters are kept. A
    // count of zero means no cut.
    if (mascara_.DigitosInteiros > 0) inteira = inteira.remove(gSepMilhar).left(mascara_.DigitosInteiros);
    if (mascara_.AgrupaMilhar) inteira = AgrupaMilhares(inteira.remove(gSepMilhar));
    if (mascara_.DigitosDecimais <= 0) return inteira;
    QString decimais = marca < 0 ? QString() : s.mid(marca + gSepDecimal.size()).remove(gSepDecimal);
    // Cuts or pads the decimals to the mask's count without carrying: under "999.999,99",
    // "1234,567" gives "1.234,56" and "1234,5" gives "1.234,50".
    decimais =
        decimais.left(mascara_.DigitosDecimais).leftJustified(mascara_.DigitosDecimais, QLatin1Char('0'));
    return inteira + gSepDecimal + decimais;
}

QString FormatoCampo::FormataDataTexto(const QString& texto) const {
    const QVariant data = core::TextoParaData(texto);
    if (!EhData(data)) return texto;
    return FormataData(data, core::FormatoMascara(mascaraTexto_));
}

QVariant FormatoCampo::ValorDoTexto(const QString& texto) const {
    switch (mascara_.Tipo) {
    case kTexto:
    case kMemo:
        return texto;
    case kNumero:
    case kNumeroComBarra:
        return NumeroDoTexto(texto);
    case kData: {
        if (SemBrancos(texto).isEmpty() || !EhData(core::TextoParaData(texto))) return {};
        // The date is written in the mask's format and read back, so the value holds what the
        // field shows: seconds, for instance, do not survive a format of hours and minutes.
        const QVariant data =
            core::TextoParaData(FormataData(core::TextoParaData(texto), core::FormatoMascara(mascaraTexto_)));
        return EhData(data) ? data : QVariant();
    }
    default:
        return {};
    }
}

QString FormatoCampo::TextoDoValor(const QVariant& valor) const {
    if (!valor.isValid() || valor.isNull()) return {};
    if (mascara_.Tipo != kData) return FormatText(TextoSimplesDoValor(valor));
    if (EhData(valor)) return FormataData(valor, core::FormatoMascara(mascaraTexto_));
    // A value that is not a date type is tried as text; if it does not parse, the trimmed text is
    // shown without going through FormatText.
    const QString texto = SemBrancos(valor.toString());
    const QVariant data = core::TextoParaData(texto);
    return EhData(data) ? FormataData(data, core::FormatoMascara(mascaraTexto_)) : texto;
}

} // namespace zov::shell
