#pragma once

#include <QString>
#include <vector>

namespace zov::engine::dialect {

// One token of the dialect. `texto` is the token as written, except for bracketed names,
// string literals and date literals, where it is the content without the delimiters
// (doubled apostrophes already undone).
struct Token {
    enum class Tipo { Palavra, Nome, Texto, Numero, Data, Simbolo, Parametro, Fim };
    Tipo tipo = Tipo::Fim;
    QString texto;
    int posicao = 0; // offset in the statement, for error messages

    bool palavra(const char* p) const {
        return tipo == Tipo::Palavra && texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    bool simbolo(const char* s) const { return tipo == Tipo::Simbolo && texto == QLatin1String(s); }
};

// Splits a statement into tokens. Throws DbError (3075) on an unterminated literal or name.
std::vector<Token> tokeniza(const QString& sql);

} // namespace zov::engine::dialect
