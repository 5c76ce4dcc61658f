#include "audit_export/arquivos/Normalizacao.h"

#include <optional>

namespace zov::audit_export {
namespace {

// The accented letters the court's reader needs plain, and their plain letters.
const QString kAcentuadas = QStringLiteral("ÁÉÍÓÚÊÔÃÇÕéçíãõáêÂ");
const QString kPlanas = QStringLiteral("AEIOUEOACOeciaoaeA");

bool TemLetraAcentuada(const QString& texto) {
    // Windows-1252 codes 192 to 255 are the Unicode characters U+00C0 to U+00FF.
    for (const QChar c : texto)
        if (c.unicode() >= 0xC0 && c.unicode() <= 0xFF)
            return true;
    return false;
}

QString TrocaAcentos(QString texto) {
    if (!TemLetraAcentuada(texto))
        return texto;
    for (QChar& c : texto) {
        const qsizetype i = kAcentuadas.indexOf(c);
        if (i >= 0)
            c = kPlanas.at(i);
    }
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
    if (l == 2 && t.startsWith(u'.'))
        return u'0' + t + u'0';
    if (l == 3 && t.startsWith(u'.'))
        return u'0' + t;
    if (l >= 3 && t.at(l - 3) == u'.')
        return t;
    if (l >= 2 && t.at(l - 2) == u'.')
        return t + u'0';
    return t + QStringLiteral(".00");
}

QString TIRA2(const QString& texto) {
    const QString t = texto.trimmed().replace(u',', u'.');
    const qsizetype ponto = t.lastIndexOf(u'.');
    if (ponto < 0)
        return t + QStringLiteral(".000");
    const qsizetype decimais = t.size() - ponto - 1;
    return decimais >= 3 ? t : t + QString(3 - decimais, u'0');
}

QString TextoDoValor(Decimal valor, int casas) {
    QString texto = valor.roundHalfEven(casas).format(casas, u',');
    if (casas > 0) {
        while (texto.endsWith(u'0'))
            texto.chop(1);
        if (texto.endsWith(u','))
            texto.chop(1);
    }
    return texto;
}

} // namespace zov::audit_export
