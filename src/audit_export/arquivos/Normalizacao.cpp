/*
 * Brings texts and numbers to plain forms. TiraAcentos replaces accented letters first and then
 * filters punctuation. TIRA and TIRA2 pad decimals to two and three places by the shape of the
 * text alone, without checking for digits, while ValorDigitado validates a typed number and
 * formats it through TextoDoValor before one of them pads it.
 */
#include "audit_export/arquivos/Normalizacao.h"

#include <QRegularExpression>

#include <optional>

namespace zov::audit_export {
namespace {

// The plain letter of an accented Latin letter ("À" "A", "ò" "o", "Ñ" "N", "Ø" "O"); the letter
// itself for any other character. The court's reader takes plain letters only.
QChar LetraPlana(QChar c) {
    if (c.unicode() < 0xC0) return c;
    switch (c.unicode()) {
    case 0xD8:
        return u'O'; // Ø has no decomposition
    case 0xF8:
        return u'o';
    default:
        break;
    }
    if (!c.isLetter()) return c;
    const QString decomposta = QString(c).normalized(QString::NormalizationForm_D);
    const QChar base = decomposta.at(0);
    const bool latina = (base >= u'A' && base <= u'Z') || (base >= u'a' && base <= u'z');
    // "À" decomposes into "A" and a combining mark, so its first character is the plain letter;
    // "Æ" has no decomposition and stays.
    return latina && decomposta.size() > 1 ? base : c;
}

QString TrocaAcentos(QString texto) {
    for (QChar& c : texto)
        c = LetraPlana(c);
    return texto;
}

// Drops double quotes, points and single dashes and halves pairs of blanks, walking the text
// once; a dash looks at the character after it, a blank at the next one.
QString Filtra(const QString& texto) {
    const qsizetype fim = texto.size();
    auto em = [&](qsizetype i) { return i < fim ? std::optional<QChar>(texto.at(i)) : std::nullopt; };
    QString saida;
    saida.reserve(fim);
    qsizetype p = 0;
    while (p < fim) {
        std::optional<QChar> c = texto.at(p);
        // The character after a dash takes its place: "A-B" gives "AB". When that is a dash too,
        // the one beyond it is taken, so "A--B" also gives "AB" but "A---B" gives "A-B". A dash at
        // the end leaves c empty and nothing is appended.
        if (*c == u'-') {
            ++p;
            c = em(p);
        }
        const std::optional<QChar> n = em(p + 1);
        if ((c == QChar(u' ') && n == QChar(u' ')) || c == QChar(u'-')) {
            c = n;
            ++p;
        }
        if (c && *c != u'"' && *c != u'.')
            saida.append(*c);
        ++p;
    }
    return saida;
}

} // namespace

QString TiraAcentos(const QString& texto) {
    return Filtra(TrocaAcentos(texto));
}

QString TIRA(const QString& texto) {
    const QString t = texto.trimmed().replace(u',', u'.');
    const qsizetype l = t.size();
    if (l == 1)
        return t + QStringLiteral(".00");
    // The leading-point cases come before the general ones, which would return ".50" without its
    // zero: here ".5" gives "0.50" and ".50" gives "0.50".
    if (l == 2 && t.startsWith(u'.'))
        return u'0' + t + u'0';
    if (l == 3 && t.startsWith(u'.'))
        return u'0' + t;
    if (l >= 3 && t.at(l - 3) == u'.')
        return t;
    if (l >= 2 && t.at(l - 2) == u'.')
        return t + u'0';
    // Reached by texts taken as whole numbers ("12" gives "12.00"), so the input must have two
    // decimals at most.
    return t + QStringLiteral(".00");
}

QString TIRA2(const QString& texto) {
    const QString t = texto.trimmed().replace(u',', u'.');
    const qsizetype ponto = t.lastIndexOf(u'.');
    if (ponto < 0)
        return t + QStringLiteral(".000");
    const qsizetype decimais = t.size() - ponto - 1;
    // "1,5" gives "1.500"; more than three decimals are kept uncut.
    return decimais >= 3 ? t : t + QString(3 - decimais, u'0');
}

QString TextoDoValor(Decimal valor, int casas) {
    QString texto = valor.roundHalfEven(casas).format(casas, u',');
    // With no decimal places the zeros belong to the number: stripping them would turn "100" into
    // "1".
    if (casas > 0) {
        while (texto.endsWith(u'0'))
            texto.chop(1);
        if (texto.endsWith(u','))
            texto.chop(1);
    }
    return texto;
}

std::optional<QString> ValorDigitado(const QString& texto, int casas) {
    static const QRegularExpression numero(QStringLiteral("^(-?)([0-9]*)(?:[.,]([0-9]+))?$"));
    const QRegularExpressionMatch m = numero.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QString inteiro = m.captured(2);
    const QString decimais = m.captured(3);
    // The pattern lets either part be missing, so a text without both is refused here; excess
    // decimals are refused, not rounded.
    if ((inteiro.isEmpty() && decimais.isEmpty()) || decimais.size() > casas) return std::nullopt;
    QString canonico = m.captured(1) + (inteiro.isEmpty() ? QStringLiteral("0") : inteiro);
    if (!decimais.isEmpty()) canonico += u',' + decimais;
    const std::optional<Decimal> valor = Decimal::parse(canonico);
    if (!valor) return std::nullopt;
    // With two places "7,50" becomes "7,5" and then "7.50"; with three, "7.500".
    const QString forma = TextoDoValor(*valor, casas);
    return casas == 3 ? TIRA2(forma) : TIRA(forma);
}

} // namespace zov::audit_export
