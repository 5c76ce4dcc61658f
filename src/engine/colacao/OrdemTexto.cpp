#include "engine/colacao/OrdemTexto.h"

#include "engine/colacao/PesoTexto.h"

#include <QChar>
#include <QString>
#include <array>

namespace zov::engine::dialect {

namespace {

constexpr uint32_t kSinal = 0x100000, kDigito = 0x200000, kLetra = 0x300000;

Peso calculaPeso(char32_t cp) {
    if (cp >= 0x300 && cp <= 0x36F) return {0, uint32_t(cp)};
    if (cp > 0xFFFF) return {kSinal + uint32_t(cp), 0};
    const QChar c{char16_t(cp)};
    Peso p;
    char32_t base = cp;
    if (c.decompositionTag() == QChar::Canonical) {
        const QString d = c.decomposition();
        if (!d.isEmpty()) base = d[0].unicode();
        if (d.size() > 1) p.secundario = d[1].unicode();
    }
    const QChar b{char16_t(base)};
    if (b.isLetter())
        p.primario = kLetra + uint32_t(b.toCaseFolded().unicode());
    else if (b.isDigit())
        p.primario = kDigito + uint32_t(b.digitValue());
    else
        p.primario = kSinal + uint32_t(base);
    return p;
}

// Weights of the Latin letters the system meets, computed once.
const std::array<Peso, 0x250>& tabela() {
    static const auto t = [] {
        std::array<Peso, 0x250> r{};
        for (char32_t cp = 0; cp < r.size(); ++cp)
            r[cp] = calculaPeso(cp);
        return r;
    }();
    return t;
}

inline Peso peso(char32_t cp) {
    return cp < 0x250 ? tabela()[cp] : calculaPeso(cp);
}

// Next code point of a UTF-8 text; invalid bytes stand for themselves.
inline char32_t proximo(const unsigned char*& p, const unsigned char* fim) {
    const unsigned c = *p++;
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> extra);
    for (; extra > 0 && p < fim && (*p & 0xC0) == 0x80; --extra)
        cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

int compara(const unsigned char* a, const unsigned char* fa, const unsigned char* b,
            const unsigned char* fb) {
    // While both texts are plain ASCII (the codes and most names a sort compares) each character
    // has one weight and no accent, so they compare weight by weight from the table; the general
    // walk below takes over at the first other character, with no accent difference seen yet.
    // A year's report groups its items by code: this comparison runs millions of times a run.
    const auto& pesos = tabela();
    for (; a < fa && b < fb && *a < 0x80 && *b < 0x80; ++a, ++b) {
        const uint32_t pa = pesos[*a].primario, pb = pesos[*b].primario;
        if (pa != pb) return pa < pb ? -1 : 1;
    }
    int desempate = 0; // first accent difference, used only when the letters are the same
    while (true) {
        Peso pa, pb;
        while (a < fa) {
            const Peso p = peso(proximo(a, fa));
            if (p.primario) {
                pa = p;
                break;
            }
        }
        while (b < fb) {
            const Peso p = peso(proximo(b, fb));
            if (p.primario) {
                pb = p;
                break;
            }
        }
        if (!pa.primario || !pb.primario) {
            if (pa.primario) return 1;
            if (pb.primario) return -1;
            return desempate;
        }
        if (pa.primario != pb.primario) return pa.primario < pb.primario ? -1 : 1;
        if (!desempate && pa.secundario != pb.secundario) desempate = pa.secundario < pb.secundario ? -1 : 1;
    }
}

} // namespace

Peso pesoDe(char32_t c) {
    return peso(c);
}

int colacaoSqlite(void*, int na, const void* a, int nb, const void* b) {
    return comparaTexto(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

int comparaTexto(const char* a, int na, const char* b, int nb) {
    auto ua = reinterpret_cast<const unsigned char*>(a);
    auto ub = reinterpret_cast<const unsigned char*>(b);
    return compara(ua, ua + na, ub, ub + nb);
}

int comparaTexto(const QString& a, const QString& b) {
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return comparaTexto(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
}

char32_t dobraCaixa(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

} // namespace zov::engine::dialect
