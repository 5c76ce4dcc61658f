/*
 * Compiles a LIKE pattern into a list of items and matches texts against it. Pattern and text both
 * pass through dobraCaixa, code point by code point, so matching is a plain comparison of numbers.
 * The constructor does all the parsing; the public casa overloads only bring their text to folded
 * code points and hand it to the private one, which changes no member.
 */
#include "engine/dialect/Curinga.h"

#include "engine/dialect/Colacao.h"

#include <QList>
#include <string>

namespace zov::engine::dialect {

namespace {

// UCS-4 joins surrogate pairs, so a character outside the basic plane counts as one for "?" and
// for lists.
std::u32string pontos(const QString& s) {
    std::u32string r;
    for (char32_t c : s.toUcs4())
        r.push_back(dobraCaixa(c));
    return r;
}

} // namespace

Curinga::Curinga(const QString& padrao) {
    const std::u32string pad = pontos(padrao);
    for (size_t p = 0; p < pad.size();) {
        const char32_t c = pad[p];
        if (c == U'*') {
            // A run of stars means the same as one, so "a**b" becomes three items.
            if (itens_.empty() || itens_.back().tipo != Item::Qualquer) itens_.push_back({Item::Qualquer});
            ++p;
        } else if (c == U'?') {
            itens_.push_back({Item::UmQualquer});
            ++p;
        } else if (c == U'#') {
            itens_.push_back({Item::Digito});
            ++p;
        } else if (c == U'[') {
            // "[!...]" negates; the first character of the list may be "]"; "a-z" is a range unless
            // the "-" stands before the closing "]".
            Faixas lista;
            ++p;
            if (p < pad.size() && pad[p] == U'!') {
                lista.negada = true;
                ++p;
            }
            bool primeiro = true;
            // `primeiro` lets "]" stand first: "[]a]" lists "]" and "a". In "[a-c]" the range
            // takes three characters, two skipped here and one by the common step; in "[a-]" the
            // "-" is an ordinary member.
            while (p < pad.size() && (pad[p] != U']' || primeiro)) {
                primeiro = false;
                char32_t de = pad[p], ate = de;
                if (p + 2 < pad.size() && pad[p + 1] == U'-' && pad[p + 2] != U']') {
                    ate = pad[p + 2];
                    p += 2;
                }
                lista.faixas.emplace_back(de, ate);
                ++p;
            }
            if (p >= pad.size()) { // no closing "]": the pattern matches nothing from here on
                // Nunca takes no character and is not skipped at the end of casa, so the whole
                // pattern fails, whatever precedes it.
                itens_.push_back({Item::Nunca});
                break;
            }
            ++p;
            listas_.push_back(std::move(lista));
            // Items refer to their list by index, which stays valid when listas_ grows and moves
            // its elements.
            itens_.push_back({Item::Lista, 0, int(listas_.size() - 1)});
        } else {
            itens_.push_back({Item::Letra, c});
            ++p;
        }
    }
}

bool Curinga::casaItem(const Item& item, char32_t c) const {
    switch (item.tipo) {
    case Item::UmQualquer:
        return true;
    case Item::Digito:
        return c >= U'0' && c <= U'9';
    case Item::Letra:
        return c == item.letra;
    case Item::Lista: {
        const Faixas& l = listas_[size_t(item.lista)];
        bool achou = false;
        for (const auto& [de, ate] : l.faixas)
            achou = achou || (c >= de && c <= ate);
        return achou != l.negada;
    }
    case Item::Qualquer:
    case Item::Nunca:
        break;
    }
    return false;
}

// Every item but "*" takes exactly one character, so on a mismatch it is enough to go back to
// the last "*" and let it take one character more: no earlier "*" need be revisited. Each text
// position is retried at most once per item.
bool Curinga::casa(const std::u32string& txt) const {
    // With "a*bc" on "abbc", the star is first tried as empty; "b" fits, then "c" fails on the
    // second "b". The search resumes after the star at text position 2, where "bc" fits to the
    // end.
    size_t t = 0, i = 0;
    size_t estrela = std::u32string::npos, retomada = 0;
    while (t < txt.size()) {
        if (i < itens_.size() && itens_[i].tipo == Item::Qualquer) {
            estrela = i++;
            retomada = t;
        } else if (i < itens_.size() && casaItem(itens_[i], txt[t])) {
            ++i;
            ++t;
        } else if (estrela != std::u32string::npos) {
            i = estrela + 1;
            t = ++retomada;
        } else {
            return false;
        }
    }
    // Text is used up: only a trailing star can still match nothing. An empty pattern therefore
    // matches only an empty text.
    while (i < itens_.size() && itens_[i].tipo == Item::Qualquer)
        ++i;
    return i == itens_.size();
}

bool Curinga::casa(const QString& texto) const {
    return casa(pontos(texto));
}

bool Curinga::casa(const char* textoUtf8, int bytes) const {
    std::u32string txt;
    txt.reserve(size_t(bytes));
    auto p = reinterpret_cast<const unsigned char*>(textoUtf8);
    const auto fim = p + bytes;
    while (p < fim) {
        const unsigned c = *p++;
        if (c < 0x80) {
            txt.push_back(dobraCaixa(c));
            continue;
        }
        // The lead byte gives the number of continuation bytes, and the shifted mask keeps its
        // payload bits. "é" is C3 A9: extra is 1, cp starts at 3, and (3 << 6) | 0x29 gives 0xE9.
        // A sequence cut short stops at the first byte that does not continue it.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = c & (0x3F >> extra);
        for (; extra > 0 && p < fim && (*p & 0xC0) == 0x80; --extra)
            cp = (cp << 6) | (*p++ & 0x3F);
        txt.push_back(dobraCaixa(cp));
    }
    return casa(txt);
}

} // namespace zov::engine::dialect
