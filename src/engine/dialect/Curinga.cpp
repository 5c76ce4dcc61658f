#include "engine/dialect/Curinga.h"

#include "engine/dialect/Colacao.h"

#include <QList>
#include <vector>

namespace zov::engine::dialect {

namespace {

std::u32string pontos(const QString& s) {
    std::u32string r;
    for (char32_t c : s.toUcs4())
        r.push_back(dobraCaixa(c));
    return r;
}

// Matches the list starting after "[" at p; sets `fim` after the closing "]".
bool casaLista(const std::u32string& pad, size_t p, char32_t c, size_t& fim, bool& valida) {
    bool negada = false;
    if (p < pad.size() && pad[p] == U'!') {
        negada = true;
        ++p;
    }
    bool achou = false;
    bool primeiro = true;
    while (p < pad.size() && (pad[p] != U']' || primeiro)) {
        primeiro = false;
        char32_t de = pad[p];
        char32_t ate = de;
        if (p + 2 < pad.size() && pad[p + 1] == U'-' && pad[p + 2] != U']') {
            ate = pad[p + 2];
            p += 2;
        }
        if (c >= de && c <= ate) achou = true;
        ++p;
    }
    valida = p < pad.size();
    fim = p + 1;
    return achou != negada;
}

bool casa(const std::u32string& txt, size_t t, const std::u32string& pad, size_t p) {
    while (p < pad.size()) {
        const char32_t c = pad[p];
        if (c == U'*') {
            while (p < pad.size() && pad[p] == U'*')
                ++p;
            if (p == pad.size()) return true;
            for (size_t k = t; k <= txt.size(); ++k)
                if (casa(txt, k, pad, p)) return true;
            return false;
        }
        if (t >= txt.size()) return false;
        if (c == U'?') {
            ++p;
        } else if (c == U'#') {
            if (txt[t] < U'0' || txt[t] > U'9') return false;
            ++p;
        } else if (c == U'[') {
            size_t fim = 0;
            bool valida = false;
            if (!casaLista(pad, p + 1, txt[t], fim, valida) || !valida) return false;
            p = fim;
        } else {
            if (c != txt[t]) return false;
            ++p;
        }
        ++t;
    }
    return t == txt.size();
}

} // namespace

bool casaCuringa(const QString& texto, const QString& padrao) {
    return casa(pontos(texto), 0, pontos(padrao), 0);
}

std::u32string preparaCuringa(const QString& padrao) {
    return pontos(padrao);
}

bool casaCuringa(const char* textoUtf8, int bytes, const std::u32string& padrao) {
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
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = c & (0x3F >> extra);
        for (; extra > 0 && p < fim && (*p & 0xC0) == 0x80; --extra)
            cp = (cp << 6) | (*p++ & 0x3F);
        txt.push_back(dobraCaixa(cp));
    }
    return casa(txt, 0, padrao, 0);
}

} // namespace zov::engine::dialect
