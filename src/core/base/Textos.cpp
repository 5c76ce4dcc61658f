/*
 * Cuts, replaces, pads and searches QString text, working on copies except for ExtraiToken, which
 * consumes its caller's string. Both alignment functions take the value through TextoDoValor and
 * SemBrancosIniciais before padding it. TextoDoValor reads the shared gSepDecimal, so the
 * separator has to be set before a fractional number is formatted. The position functions add 1 to
 * Qt's index, which also turns its -1 into 0.
 */
#include "core/base/Textos.h"

#include "core/base/Separadores.h"

namespace zov::core {

QString SemBrancosIniciais(const QString& texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char(' '))
        ++i;
    return texto.mid(i);
}

QString SemBrancosFinais(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return texto.left(n);
}

namespace {

QChar CaracterDePreenchimento(const QString& preenchimento) {
    return preenchimento.isEmpty() ? QLatin1Char(' ') : preenchimento.at(0);
}

} // namespace

QString ExtraiToken(QString& variavel, const QString& separador) {
    // indexOf finds an empty separador at 0, which would consume nothing and keep a caller's loop
    // running; -1 takes the whole text instead.
    const qsizetype pos = separador.isEmpty() ? -1 : variavel.indexOf(separador);
    if (pos < 0) {
        QString tudo = variavel;
        variavel.clear();
        return tudo;
    }
    QString token = variavel.left(pos);
    variavel = variavel.mid(pos + separador.size());
    return token;
}

QString Substitui(const QString& texto, const QString& procura, const QString& troca, bool traduz) {
    if (traduz) {
        QString resultado = texto;
        for (qsizetype i = 0; i < procura.size(); ++i) {
            const QString novo = i < troca.size() ? QString(troca.at(i)) : QString();
            resultado.replace(procura.at(i), novo);
        }
        return resultado;
    }
    if (procura.isEmpty()) return texto;
    QString resultado = texto;
    qsizetype pos = resultado.indexOf(procura, 0, Qt::CaseInsensitive);
    while (pos >= 0) {
        resultado.replace(pos, procura.size(), troca);
        // Resuming after the inserted text lets the loop end when troca contains procura, as in
        // "a" to "aa".
        pos = resultado.indexOf(procura, pos + troca.size(), Qt::CaseInsensitive);
    }
    return resultado;
}

QString RemoveCaracteres(const QString& texto, const QString& procura, bool porCaracter) {
    QString resultado = texto;
    if (porCaracter) {
        resultado.removeIf([&procura](QChar c) { return procura.contains(c); });
        return resultado;
    }
    if (procura.isEmpty()) return resultado;
    qsizetype pos = resultado.indexOf(procura);
    while (pos >= 0) {
        resultado.remove(pos, procura.size());
        // Each removal shortens the text, so restarting still ends: "aabb" without "ab" becomes
        // "ab", then empty.
        pos = resultado.indexOf(procura);
    }
    return resultado;
}

QString TextoDoValor(const QVariant& valor) {
    if (valor.typeId() != QMetaType::Double && valor.typeId() != QMetaType::Float) return valor.toString();
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", not
    // "0.30000000000000004". No thousands separator is written.
    QString texto = QString::number(valor.toDouble(), 'g', 15);
    texto.replace(QLatin1Char('.'), gSepDecimal);
    return texto;
}

QString AlinhaEsquerda(const QVariant& valor, int largura, const QString& preenchimento) {
    if (largura <= 0) return {};
    // Adding largura fill characters is enough even for an empty text; the cut drops the excess:
    // "ab", 5, "." gives "ab....." and then "ab...".
    const QString texto =
        SemBrancosIniciais(TextoDoValor(valor)) + QString(largura, CaracterDePreenchimento(preenchimento));
    return texto.left(largura);
}

QString AlinhaDireita(const QVariant& valor, int largura, const QString& preenchimento) {
    if (largura <= 0) return {};
    const QString texto =
        QString(largura, CaracterDePreenchimento(preenchimento)) + SemBrancosIniciais(TextoDoValor(valor));
    return texto.right(largura);
}

int ContaOcorrencias(const QString& texto, const QString& procura) {
    if (procura.isEmpty()) return 0;
    int total = 0;
    // Advancing by one character instead of the length of procura counts overlaps: "aa" occurs
    // twice in "aaa".
    for (qsizetype pos = texto.indexOf(procura); pos >= 0; pos = texto.indexOf(procura, pos + 1))
        ++total;
    return total;
}

int PosicaoFinal(const QString& texto, const QString& procura) {
    if (procura.isEmpty()) return 0;
    return static_cast<int>(texto.lastIndexOf(procura) + 1);
}

int PosicaoCaracteres(int inicio, const QString& texto, const QString& procura, bool porConjunto) {
    if (procura.isEmpty()) return 0;
    if (porConjunto) {
        for (qsizetype i = 0; i < texto.size(); ++i)
            if (procura.contains(texto.at(i))) return static_cast<int>(i + 1);
        return 0;
    }
    const qsizetype de = inicio < 1 ? 0 : inicio - 1;
    // A start just past the last character passes this test and the search itself gives 0.
    if (de > texto.size()) return 0;
    return static_cast<int>(texto.indexOf(procura, de) + 1);
}

QString NumaLinha(QString texto) {
    // The pair goes first; otherwise CR and LF would each leave a blank.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar quebra : {QChar(u'\n'), QChar(u'\r'), QChar(u'\t'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        texto.replace(quebra, u' ');
    return texto;
}

} // namespace zov::core
