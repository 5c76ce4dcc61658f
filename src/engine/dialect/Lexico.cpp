/*
 * Cuts a statement into tokens in one pass from left to right, without judging whether their order
 * makes sense. The main loop skips white space, chooses a branch by the current character, and
 * each branch stores the text and moves the index past what it used; the helpers for literals and
 * numbers return the index just after their match. The list closes with a Fim token, so even an
 * empty statement yields one token. A character that fits no branch, or a delimiter left open,
 * ends in a DbError.
 */
#include "engine/dialect/Lexico.h"

#include "engine/DbError.h"

namespace zov::engine::dialect {

namespace {

// Quotes up to 40 characters from pos on, so callers pass the start of the offending token rather
// than the place where the scan stopped.
[[noreturn]] void falha(const QString& sql, int pos, const QString& oque) {
    throw DbError(
        Erro::SintaxeConsulta,
        QStringLiteral("Erro de sintaxe (%1) na expressão de consulta '%2'.").arg(oque, sql.mid(pos, 40)),
        QStringLiteral("ZOV.SQL"));
}

// Tests the characters after a word's first one. The $ keeps a spelling such as Left$ in one
// token.
bool letraDeNome(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Reads a literal closed by `fim`, where a doubled `fim` stands for one.
int literal(const QString& sql, int i, QChar fim, QString& conteudo) {
    const int n = sql.size();
    for (int j = i + 1; j < n; ++j) {
        if (sql[j] != fim) {
            conteudo += sql[j];
        } else if (j + 1 < n && sql[j + 1] == fim) {
            conteudo += fim;
            ++j;
        } else {
            return j + 1;
        }
    }
    falha(sql, i, QStringLiteral("literal sem fim"));
}

// Returns the index after the number. A sign is not read here: -5 becomes a symbol and a number.
int numero(const QString& sql, int i) {
    const int n = sql.size();
    int j = i;
    while (j < n && sql[j].isDigit())
        ++j;
    if (j < n && sql[j] == u'.') {
        ++j;
        while (j < n && sql[j].isDigit())
            ++j;
    }
    if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
        int k = j + 1;
        if (k < n && (sql[k] == u'+' || sql[k] == u'-')) ++k;
        // An exponent counts only when a digit follows: 1e-3 is one token, but in 1e the number
        // ends at 1 and e starts a word.
        if (k < n && sql[k].isDigit()) {
            j = k;
            while (j < n && sql[j].isDigit())
                ++j;
        }
    }
    return j;
}

} // namespace

std::vector<Token> tokeniza(const QString& sql) {
    std::vector<Token> tokens;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.posicao = i;
        if (c == u'[') {
            const int fim = sql.indexOf(u']', i + 1);
            if (fim < 0) falha(sql, i, QStringLiteral("nome sem \"]\""));
            t.tipo = Token::Tipo::Nome;
            t.texto = sql.mid(i + 1, fim - i - 1);
            i = fim + 1;
        } else if (c == u'\'' || c == u'"') {
            t.tipo = Token::Tipo::Texto;
            i = literal(sql, i, c, t.texto);
        } else if (c == u'#') {
            const int fim = sql.indexOf(u'#', i + 1);
            if (fim < 0) falha(sql, i, QStringLiteral("data sem \"#\""));
            t.tipo = Token::Tipo::Data;
            t.texto = sql.mid(i + 1, fim - i - 1).trimmed();
            i = fim + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            t.tipo = Token::Tipo::Numero;
            const int fim = numero(sql, i);
            t.texto = sql.mid(i, fim - i);
            i = fim;
        } else if (c.isLetter() || c == u'_') {
            int j = i + 1;
            while (j < n && letraDeNome(sql[j]))
                ++j;
            t.tipo = Token::Tipo::Palavra;
            t.texto = sql.mid(i, j - i);
            i = j;
        } else if (c == u'?') {
            t.tipo = Token::Tipo::Parametro;
            t.texto = c;
            ++i;
        } else {
            t.tipo = Token::Tipo::Simbolo;
            // The two-character operators are tried first; otherwise <= would come out as < and =.
            const QString dois = sql.mid(i, 2);
            if (dois == u"<>" || dois == u"<=" || dois == u">=") {
                t.texto = dois;
                i += 2;
            } else if (QStringLiteral("=<>+-*/\\^&(),.;!").contains(c)) {
                t.texto = c;
                ++i;
            } else {
                falha(sql, i, QStringLiteral("caractere \"%1\"").arg(c));
            }
        }
        tokens.push_back(std::move(t));
    }
    Token fim;
    fim.posicao = n;
    tokens.push_back(fim);
    return tokens;
}

} // namespace zov::engine::dialect
