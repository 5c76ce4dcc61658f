#include "engine/colacao/FaixaDoPrefixo.h"

#include "engine/colacao/OrdemTexto.h"
#include "engine/colacao/PesoTexto.h"

#include <QList>
#include <QSet>

namespace zov::engine::dialect {

namespace {

bool mesmoPeso(Peso a, Peso b) {
    return a.primario == b.primario && a.secundario == b.secundario;
}

bool substituto(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The folded letters (dobraCaixa) of which some variant is weighed unlike the folded letter: a
// prefix holding one could miss texts that LIKE accepts. Worked out once, over the two planes that
// hold every letter with a case (Unicode folds nothing beyond them).
const QSet<char32_t>& dobrasSemPesoUnico() {
    static const QSet<char32_t> dobras = [] {
        QSet<char32_t> r;
        for (char32_t c = 0; c <= 0x1FFFF; ++c) {
            if (substituto(c)) continue;
            const char32_t f = dobraCaixa(c);
            if (f != c && !mesmoPeso(pesoDe(c), pesoDe(f))) r.insert(f);
        }
        return r;
    }();
    return dobras;
}

// Whether every text character LIKE takes for c (those of the same folded letter) has c's weights.
bool pesoUnico(char32_t c) {
    return !substituto(c) && !dobrasSemPesoUnico().contains(dobraCaixa(c));
}

// A character whose primary weight is above `primario`: the nearest among the Latin letters and
// signs, else the first above it in the basic plane; 0 when there is none.
char32_t acima(uint32_t primario) {
    char32_t melhor = 0;
    uint32_t pesoMelhor = 0;
    for (char32_t c = 0x20; c < 0x250; ++c) {
        const uint32_t p = pesoDe(c).primario;
        if (p > primario && (melhor == 0 || p < pesoMelhor)) melhor = c, pesoMelhor = p;
    }
    if (melhor) return melhor;
    for (char32_t c = 0x250; c <= 0xFFFF; ++c)
        if (!substituto(c) && pesoDe(c).primario > primario) return c;
    return 0;
}

QString texto(const QList<uint>& pontos, qsizetype n) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(pontos.constData()), n);
}

} // namespace

// A text that begins with the prefix has, first, the prefix's primary weights P1..Pk: it is not
// before the prefix itself, and it is before any text whose weights run P1..P(j-1) then one above
// Pj. The last Pj with a character above it gives the tightest such bound.
std::optional<FaixaDoPrefixo> faixaDoPrefixo(const QString& prefixo) {
    QList<uint> pontos = prefixo.toUcs4();
    qsizetype n = 0;
    while (n < pontos.size() && pesoUnico(pontos[n]))
        ++n;
    pontos.resize(n);
    bool pesa = false;
    for (uint c : pontos)
        pesa = pesa || pesoDe(c).primario != 0;
    if (!pesa) return std::nullopt;
    FaixaDoPrefixo faixa{texto(pontos, n), {}};
    for (qsizetype j = n; j-- > 0;) {
        const uint32_t p = pesoDe(pontos[j]).primario;
        if (p == 0) continue;
        if (const char32_t c = acima(p)) {
            faixa.ate = texto(pontos, j) + QString::fromUcs4(&c, 1);
            break;
        }
    }
    return faixa;
}

} // namespace zov::engine::dialect
