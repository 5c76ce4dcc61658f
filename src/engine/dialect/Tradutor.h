#pragma once

#include "engine/dialect/Analise.h"
#include "engine/dialect/Lexico.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zov::engine::dialect {

// Recursive-descent translator of one statement (or one criteria expression) of the dialect
// into SQLite SQL. Every operator and function is rewritten with the dialect's precedence and
// semantics; anything it does not know raises DbError naming it.
class Tradutor {
public:
    // Each `?` of the text becomes the numbered parameter ?N, numbered in the order the marks
    // stand in the text from primeiroParametro on, so that a part the translation repeats or moves
    // (TOP n PERCENT, UPDATE ... JOIN) still takes the value given for its mark.
    explicit Tradutor(const QString& sql, int primeiroParametro = 1);

    // Translates a whole SELECT/INSERT/UPDATE/DELETE statement.
    // For a make-table statement (SELECT ... INTO t) returns the SELECT alone and sets
    // tabelaCriada() to t.
    QString instrucao();
    // Translates a criteria expression (a WHERE condition without the keyword).
    QString expressao();

    const std::optional<QString>& tabelaCriada() const { return tabelaCriada_; }
    // After instrucao(): the table references of the outer SELECT's FROM (of every part of a
    // union), one entry per reference, names without brackets; a derived table gives an empty
    // entry. Subqueries anywhere add nothing.
    const QStringList& tabelasDoFrom() const { return tabelasDoFrom_; }
    // How many `?` marks the text holds.
    int parametros() const { return parametros_; }
    // After instrucao(): what the outer statement is, from the parse.
    const Analise& analise() const { return analise_; }

private:
    enum class Tipo { Coluna, Numero, Texto, Data, Logico, Outro };
    struct Expr {
        QString sql;
        Tipo tipo = Tipo::Outro;
    };
    struct Ref {      // one table or derived table of a FROM clause
        QString sql;  // as emitted, e.g. [Veiculo] AS [v]
        QString nome; // table name (empty for a derived table)
        QString apelido;
    };
    struct Origem {
        QString sql;
        std::vector<Ref> refs;
        std::vector<QString> condicoes; // ON conditions of the joins
        bool soInner = true;
    };

    // statements
    QString select(bool podeCriar);
    QString selectSimples(bool podeCriar);
    QString apaga();
    QString atualiza();
    QString insere();
    QString listaSelecao(QString& semApelidos);
    QString ordem(bool aceitaDirecao);
    Origem origens();
    Origem juncao();
    Origem primario();
    QString nomeSimples();

    // expressions, lowest precedence first
    Expr ou();
    Expr e();
    Expr nao();
    Expr comparacao();
    Expr concatenacao();
    Expr aditiva();
    Expr modulo();
    Expr divisaoInteira();
    Expr multiplicativa();
    Expr unaria();
    Expr potencia();
    Expr atomo();
    Expr funcao(const QString& nome);
    Expr nomeQualificado();
    std::vector<Expr> argumentos();
    Expr compara(Expr a, const QString& op, Expr b);
    static Expr comoValor(const Expr& x);

    // tokens
    const Token& atual() const { return tokens_[pos_]; }
    const Token& proximo(int n = 1) const;
    bool aceita(const char* palavra);
    bool aceitaSimbolo(const char* simbolo);
    void exige(const char* palavra);
    void exigeSimbolo(const char* simbolo);
    [[noreturn]] void erroSintaxe() const;
    [[noreturn]] void naoSuportado(const QString& construcao) const;

    // Levels of nesting (parentheses, functions, sub-queries, NOT, signs, operators that nest in
    // the SQL) counted while they are open; past the limit the statement is refused (3075), so no
    // input can exhaust the stack here or in SQLite's parser.
    class Niveis;
    [[noreturn]] void aninhadaDemais() const;

    QString sql_;
    std::vector<Token> tokens_;
    std::vector<int> numeroDoParametro_; // per token: its ?N number, 0 when it is no `?`
    int parametros_ = 0;
    Analise analise_;
    size_t pos_ = 0;
    std::optional<QString> tabelaCriada_;
    QStringList tabelasDoFrom_;
    int profundidade_ = 0;
    int selectsAbertos_ = 0;         // nesting depth of the SELECT being read; 1 for the outer one
    QStringList apelidosCalculados_; // aliases of computed columns of the SELECT being read
};

} // namespace zov::engine::dialect
