/*
 * Gathers the formatting options of an item and hands them out either as "KEY=value" text or as a
 * finished FormatoItem. Options that carry a value sit in optional members, so one left unset
 * stays apart from one set to false or zero. Texto() and Item() read the same members, and Item()
 * must give what FormatoItem::Le would make of Texto(). Where the direct route cannot give that,
 * Item() falls back to writing the text and reading it. A new key therefore has to go into
 * Texto(), Item() and Le together.
 */
#include "output/Formato.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zov::output {

namespace {

// valor as Numero writes it and the format reader reads it back: rounded to ten significant
// digits. Empty for a number whose text the reader takes otherwise (an exponent, not finite).
std::optional<double> ComoEscrito(double valor) {
    if (!std::isfinite(valor))
        return std::nullopt;
    char texto[32];
    // Ten digits in the general form, as in Numero, so 1.0 / 3 becomes 0.3333333333. The longest
    // such text, sign and exponent included, stays under 20 characters and fits the buffer.
    const auto escrito = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::general, 10);
    // The general form turns to an exponent from 1e10 up and below 0.0001: 12345678901 would be
    // "1.23456789e+10".
    if (escrito.ec != std::errc() || std::find(texto, escrito.ptr, 'e') != escrito.ptr)
        return std::nullopt;
    double lido = 0;
    if (std::from_chars(texto, escrito.ptr, lido).ec != std::errc())
        return std::nullopt;
    return lido;
}

} // namespace

QString Formato::Numero(double valor) {
    // The precision has to equal the one in ComoEscrito, or Item() and Texto() would give
    // different numbers.
    return QString::number(valor, 'g', 10);
}

// Replaces a box set before as a whole: a colour given in an earlier call does not carry over.
Formato& Formato::Caixa(double x, double y, double largura, double altura, std::optional<qint64> fundo,
                        std::optional<qint64> borda, std::optional<int> larguraBorda) {
    m_caixa = DadosCaixa{x, y, largura, altura, fundo, borda, larguraBorda};
    return *this;
}

Formato& Formato::Linha(double x1, double y1, double x2, double y2, qint64 bgr) {
    m_linha = DadosLinha{x1, y1, x2, y2, bgr};
    return *this;
}

Formato& Formato::Figura(const QString& arquivo, double largura, double altura) {
    m_figura = DadosFigura{arquivo, largura, altura};
    return *this;
}

QString Formato::Texto() const {
    QStringList pares;
    // VerdadeFormato takes both spellings. A false is written out as "0" rather than left out, so
    // the reader sets the field to false instead of leaving it empty.
    const auto verdade = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("0"); };
    if (m_fonte) pares << QStringLiteral("F=") + *m_fonte;
    if (m_tamanho) pares << QStringLiteral("S=") + Numero(*m_tamanho);
    if (m_peso) pares << QStringLiteral("W=%1").arg(*m_peso);
    if (m_negrito) pares << QStringLiteral("B=") + verdade(*m_negrito);
    if (m_italico) pares << QStringLiteral("I=") + verdade(*m_italico);
    if (m_sublinhado) pares << QStringLiteral("U=") + verdade(*m_sublinhado);
    if (m_riscado) pares << QStringLiteral("K=") + verdade(*m_riscado);
    if (m_cor) pares << QStringLiteral("C=%1").arg(*m_cor);
    if (m_limite) pares << QStringLiteral("L=") + Numero(*m_limite);
    if (m_direita) pares << QStringLiteral("JD");
    if (m_centro) pares << QStringLiteral("JC=") + Numero(*m_centro);
    if (m_justifica) pares << QStringLiteral("JA=") + Numero(*m_justifica);
    // Colours and border width carry a letter and are left out when absent, while the four numbers
    // are known by position alone and must stay in this order. Caixa(10, 20, 50, 8, 255) gives
    // "BOX=F255/10/20/50/8".
    if (m_caixa) {
        QStringList partes;
        if (m_caixa->borda)
            partes << QStringLiteral("B%1").arg(*m_caixa->borda);
        if (m_caixa->fundo)
            partes << QStringLiteral("F%1").arg(*m_caixa->fundo);
        if (m_caixa->larguraBorda)
            partes << QStringLiteral("L%1").arg(*m_caixa->larguraBorda);
        partes << Numero(m_caixa->x) << Numero(m_caixa->y) << Numero(m_caixa->largura) << Numero(m_caixa->altura);
        pares << QStringLiteral("BOX=") + partes.join(u'/');
    }
    if (m_linha)
        pares << QStringLiteral("LIN=B%1/%2/%3/%4/%5")
                     .arg(m_linha->cor)
                     .arg(Numero(m_linha->x1), Numero(m_linha->y1), Numero(m_linha->x2), Numero(m_linha->y2));
    // The three values go in through one arg call, which substitutes in a single pass, so a "%2"
    // inside the file name stays as it is.
    if (m_figura)
        pares << QStringLiteral("FIG=%1/%2/%3").arg(m_figura->arquivo, Numero(m_figura->largura), Numero(m_figura->altura));
    return pares.join(u'|');
}

FormatoItem Formato::Item() const {
    // A picture's file name is read from the text with its "/" as the reader splits it; a number
    // the text would write with an exponent is read back from the text too.
    const auto lento = [this] { return FormatoItem::Le(Texto()); };
    if (m_figura)
        return lento();
    FormatoItem f;
    // Writes destino only when the number can be taken without the text; on false the caller drops
    // the half-filled f and returns lento().
    const auto numero = [](double valor, double& destino) {
        const std::optional<double> lido = ComoEscrito(valor);
        if (lido)
            destino = *lido;
        return lido.has_value();
    };
    if (m_fonte) f.fonte = *m_fonte;
    if (m_tamanho) {
        double t = 0;
        if (!numero(*m_tamanho, t)) return lento();
        f.tamanho = t;
    }
    if (m_peso) f.peso = *m_peso;
    if (m_negrito) f.negrito = *m_negrito;
    if (m_italico) f.italico = *m_italico;
    if (m_sublinhado) f.sublinhado = *m_sublinhado;
    if (m_riscado) f.riscado = *m_riscado;
    if (m_cor) f.cor = CorBgr(*m_cor);
    if (m_limite && !numero(*m_limite, f.limite)) return lento();
    f.direita = m_direita;
    if (m_centro) {
        if (!numero(*m_centro, f.centro)) return lento();
        // Rounded to ten digits first and to whole mm after, the order Le follows: 191.79 becomes
        // 192, and 2.5 becomes 2 under the default rounding mode, which takes halves to the even
        // number.
        f.centro = std::nearbyint(f.centro);
    }
    if (m_justifica) {
        if (!numero(*m_justifica, f.justifica)) return lento();
        f.justifica = std::nearbyint(f.justifica);
    }
    if (m_caixa) {
        FormatoItem::Caixa c;
        if (m_caixa->borda) c.borda = CorBgr(*m_caixa->borda);
        if (m_caixa->fundo) c.fundo = CorBgr(*m_caixa->fundo);
        if (m_caixa->larguraBorda) c.larguraBorda = *m_caixa->larguraBorda;
        if (!numero(m_caixa->x, c.x) || !numero(m_caixa->y, c.y) || !numero(m_caixa->largura, c.largura) ||
            !numero(m_caixa->altura, c.altura))
            return lento();
        f.caixa = c;
    }
    if (m_linha) {
        FormatoItem::Linha l;
        l.cor = CorBgr(m_linha->cor);
        if (!numero(m_linha->x1, l.x1) || !numero(m_linha->y1, l.y1) || !numero(m_linha->x2, l.x2) ||
            !numero(m_linha->y2, l.y2))
            return lento();
        f.linha = l;
    }
    return f;
}

} // namespace zov::output
