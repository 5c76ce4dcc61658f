#pragma once

#include <QString>
#include <vector>

namespace zov::engine::dialect {

// The engine's LIKE pattern: "*" any run of characters, "?" one character, "#" one digit, "[abc]",
// "[a-z]" and "[!abc]" one character of (or not of) the list; "[*]" matches "*" itself.
// Case-insensitive, accent-sensitive. A malformed list never matches.
// Prepared once per pattern; matching takes at most (pattern length × text length) steps, so no
// pattern can make it backtrack without end.
class Curinga {
public:
    explicit Curinga(const QString& padrao);

    bool casa(const QString& texto) const;
    bool casa(const char* textoUtf8, int bytes) const; // the text as SQLite holds it

private:
    struct Item {
        enum Tipo { Qualquer, UmQualquer, Digito, Lista, Letra, Nunca } tipo;
        char32_t letra = 0; // Letra: the folded letter
        int lista = 0;      // Lista: index into listas_
    };
    struct Faixas {
        std::vector<std::pair<char32_t, char32_t>> faixas;
        bool negada = false;
    };

    bool casaItem(const Item& item, char32_t c) const;
    bool casa(const std::u32string& texto) const;

    std::vector<Item> itens_;
    std::vector<Faixas> listas_;
};

} // namespace zov::engine::dialect
