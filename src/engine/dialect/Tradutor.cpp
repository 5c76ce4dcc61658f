/*
 * Translates one statement of the dialect into SQLite's SQL by recursive descent over the token
 * list, writing strings directly without a syntax tree. The statement methods call ou for their
 * expressions; from there the methods call one another from the loosest operator down to atomo,
 * each returning SQL text with a coarse type that decides collation, conversion and how truth
 * values are written. They share the read position pos_, a nesting counter that bounds the
 * recursion, and analise_, where facts about a SELECT not nested in another are gathered while it
 * is read.
 */
#include "engine/dialect/Tradutor.h"

#include "engine/DbError.h"
#include "engine/colacao/FaixaDoPrefixo.h"
#include "engine/dialect/DataHora.h"

#include <QHash>
#include <QSet>
#include <utility>

namespace zov::engine::dialect {

namespace {

// A function of the dialect and the SQLite function registered for it.
struct Funcao {
    const char* sql;
    // Fewest and most arguments, both inclusive; funcao checks them before it writes the call.
    int minimo;
    int maximo;
    // Used as an index into the tipos array in funcao, so this numbering and the order of that
    // array must change together.
    int tipo; // 0 text, 1 number, 2 date, 3 any
};

// Keys are upper case and carry no trailing $, because funcao brings the written name to that form
// before it looks here. IIF, NZ, ISNULL and COUNT(*) are written by funcao itself and never reach
// this table.
const QHash<QString, Funcao>& catalogo() {
    static const QHash<QString, Funcao> c = {
        {"LEFT", {"zov_left", 2, 2, 0}},
        {"RIGHT", {"zov_right", 2, 2, 0}},
        {"MID", {"zov_mid", 2, 3, 0}},
        {"LEN", {"zov_len", 1, 1, 1}},
        {"INSTR", {"zov_instr", 2, 4, 1}},
        {"TRIM", {"zov_trim", 1, 1, 0}},
        {"LTRIM", {"zov_ltrim", 1, 1, 0}},
        {"RTRIM", {"zov_rtrim", 1, 1, 0}},
        {"UCASE", {"zov_ucase", 1, 1, 0}},
        {"LCASE", {"zov_lcase", 1, 1, 0}},
        {"SPACE", {"zov_space", 1, 1, 0}},
        {"CHR", {"zov_chr", 1, 1, 0}},
        {"ASC", {"zov_asc", 1, 1, 1}},
        {"STR", {"zov_str", 1, 1, 0}},
        {"VAL", {"zov_val", 1, 1, 1}},
        {"CSTR", {"zov_cstr", 1, 1, 0}},
        {"CINT", {"zov_cint", 1, 1, 1}},
        {"CLNG", {"zov_clng", 1, 1, 1}},
        {"CDBL", {"zov_cdbl", 1, 1, 1}},
        {"CCUR", {"zov_ccur", 1, 1, 1}},
        {"CDATE", {"zov_cdate", 1, 1, 2}},
        {"INT", {"zov_int", 1, 1, 1}},
        {"FIX", {"zov_fix", 1, 1, 1}},
        {"ABS", {"zov_abs", 1, 1, 1}},
        {"ROUND", {"zov_round", 1, 2, 1}},
        {"SGN", {"zov_sgn", 1, 1, 1}},
        {"DATE", {"zov_date", 0, 0, 2}},
        {"NOW", {"zov_now", 0, 0, 2}},
        {"TIME", {"zov_time", 0, 0, 2}},
        {"DAY", {"zov_day", 1, 1, 1}},
        {"MONTH", {"zov_month", 1, 1, 1}},
        {"YEAR", {"zov_year", 1, 1, 1}},
        {"HOUR", {"zov_hour", 1, 1, 1}},
        {"MINUTE", {"zov_minute", 1, 1, 1}},
        {"SECOND", {"zov_second", 1, 1, 1}},
        {"WEEKDAY", {"zov_weekday", 1, 2, 1}},
        {"DATESERIAL", {"zov_dateserial", 3, 3, 2}},
        {"DATEADD", {"zov_dateadd", 3, 3, 2}},
        {"DATEDIFF", {"zov_datediff", 3, 4, 1}},
        {"DATEPART", {"zov_datepart", 2, 3, 1}},
        {"FORMAT", {"zov_format", 1, 2, 0}},
        {"COUNT", {"count", 1, 1, 1}},
        {"SUM", {"zov_sum", 1, 1, 1}},
        {"AVG", {"zov_avg", 1, 1, 1}},
        {"MIN", {"min", 1, 1, 3}},
        {"MAX", {"max", 1, 1, 3}},
        {"STDEV", {"zov_stdev", 1, 1, 1}},
        {"STDEVP", {"zov_stdevp", 1, 1, 1}},
        {"VAR", {"zov_var", 1, 1, 1}},
        {"VARP", {"zov_varp", 1, 1, 1}},
        {"FIRST", {"zov_first", 1, 1, 3}},
        {"LAST", {"zov_last", 1, 1, 3}},
    };
    return c;
}

// Words that end an expression or belong to the statement's structure; never a bare name.
bool reservada(const Token& t) {
    static const QSet<QString> r = {
        "SELECT", "FROM",  "WHERE",    "GROUP",       "ORDER",  "BY",        "HAVING",  "AND",
        "OR",     "NOT",   "LIKE",     "IS",          "NULL",   "IN",        "BETWEEN", "INNER",
        "LEFT",   "RIGHT", "OUTER",    "JOIN",        "ON",     "AS",        "SET",     "INTO",
        "VALUES", "UNION", "DISTINCT", "DISTINCTROW", "TOP",    "PERCENT",   "ASC",     "DESC",
        "MOD",    "XOR",   "EQV",      "IMP",         "EXISTS", "TRANSFORM", "PIVOT",   "PARAMETERS",
        "TRUE",   "FALSE", "ALL"};
    // Only a bare word can be reserved: [Order] arrives as a Nome token and stays usable as a
    // name.
    return t.tipo == Token::Tipo::Palavra && r.contains(t.texto.toUpper());
}

// The brackets let SQLite read a name with spaces or a keyword as one identifier. The name cannot
// contain a ], since the tokenizer ends a bracketed name at the first one.
QString nomeSql(const QString& nome) {
    return u'[' + nome + u']';
}

// Doubles each apostrophe so that it cannot close the literal: d'água becomes 'd''água'.
QString textoSql(const QString& texto) {
    QString r = texto;
    r.replace(u'\'', QStringLiteral("''"));
    return u'\'' + r + u'\'';
}

// Writes the arguments at one level without splitting them, so it suits short, fixed lists; chains
// of unknown length go through argumentosEmListas.
QString chama(const char* funcao, std::initializer_list<QString> args) {
    QStringList l(args);
    return QLatin1String(funcao) + u'(' + l.join(QStringLiteral(", ")) + u')';
}

// Deepest nesting a statement may have. SQLite's own parser gives up far earlier on most
// constructs (a few dozen nested calls), so no statement that could run is refused here.
constexpr int kProfundidadeMaxima = 64;

// Terms of a chain SQLite meets at one level: operands of a flat AND/OR chain, arguments of a
// call (SQLite allows at most 127).
constexpr qsizetype kTermosPorNivel = 100;

// A chain of an associative operator (AND, OR) as SQLite can read it: flat groups of at most
// kTermosPorNivel terms, the groups again joined flat. A chain of any length stays a few
// parenthesis levels deep, and its expression tree a few hundred levels (SQLite allows 1000).
QString cadeiaPlana(QStringList termos, const QString& operador) {
    // With 250 terms one pass leaves three groups of 100, 100 and 50, which are then joined. A
    // second pass is needed only above 10000 terms, when the groups themselves number more than
    // 100.
    while (termos.size() > kTermosPorNivel) {
        QStringList grupos;
        for (qsizetype i = 0; i < termos.size(); i += kTermosPorNivel)
            grupos << u'(' + termos.mid(i, kTermosPorNivel).join(operador) + u')';
        termos = std::move(grupos);
    }
    return u'(' + termos.join(operador) + u')';
}

// The arguments of a function that folds them in order (zov_concat, zov_pow, zov_soma): past
// kTermosPorNivel they go, in order, into nested zov_lista() calls, which the function reads
// back as the flat list.
QString argumentosEmListas(QStringList args) {
    // Exactly 100 arguments stay as they are; 250 become three zov_lista calls in the original
    // order. zov_soma writes its operator string ahead of these, which makes 101 arguments at
    // most, still below SQLite's limit.
    while (args.size() > kTermosPorNivel) {
        QStringList listas;
        for (qsizetype i = 0; i < args.size(); i += kTermosPorNivel)
            listas << QStringLiteral("zov_lista(") + args.mid(i, kTermosPorNivel).join(QStringLiteral(", ")) +
                          u')';
        args = std::move(listas);
    }
    return args.join(QStringLiteral(", "));
}

// The pattern's leading characters that match only themselves (ignoring case): up to its first
// "*", "?", "#" or list, a one-character list such as "[*]" read as its character.
QString prefixoLiteral(const QString& padrao) {
    // Works on whole code points, so a character that takes two UTF-16 units is copied as one.
    const QList<uint> c = padrao.toUcs4();
    QList<uint> prefixo;
    for (qsizetype i = 0; i < c.size(); ++i) {
        if (c[i] == u'*' || c[i] == u'?' || c[i] == u'#') break;
        if (c[i] != u'[') {
            prefixo << c[i];
            continue;
        }
        // Only the exact shape [x] is read as a character; a negated, longer or unfinished list
        // ends the prefix. In "a[*]b*" the bracket is at index 1, the * at 2 and the ] at 3: the *
        // is added, i moves to 3, the loop goes on with b, and the prefix is "a*b".
        if (i + 2 >= c.size() || c[i + 1] == u'!' || c[i + 2] != u']') break;
        prefixo << c[i + 1];
        i += 2;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(prefixo.constData()), prefixo.size());
}

// `coluna LIKE 'ABC*'` as a test a column's index can answer: the LIKE test ANDed with the range of
// texts that begin with "ABC" in the Portuguese order (the order of the text columns and their
// indexes), so a prefix typed into a filter reads a few index entries instead of every row. The
// result is the LIKE test's, row for row, Null for Null: every text LIKE accepts lies in the range,
// and the range's other branches take every value that is no text (numbers sort before the empty
// text, blobs after every text), which LIKE reads as their text; the planner is told those are rare
// (none in a text column), else it would weigh them as a third of the table each and scan it. The
// bounds end in a mark the order skips, so that SQLite never reads them as numbers when the column
// is a numeric one. A numeric column's index orders numbers, not texts: it is not used.
QString comFaixa(const QString& coluna, const QString& padrao, const QString& teste) {
    const std::optional<FaixaDoPrefixo> faixa = faixaDoPrefixo(prefixoLiteral(padrao));
    // Without a range the plain LIKE test stands alone; it gives the same rows, only without help
    // from an index.
    if (!faixa) return teste;
    const QString ptbr = QStringLiteral(" COLLATE PTBR");
    const QChar marca(kMarcaIgnorada);
    QString texto = coluna + QStringLiteral(" >= ") + textoSql(faixa->de + marca) + ptbr;
    // An empty upper bound means the range has no end, so only the >= half is written.
    if (!faixa->ate.isEmpty())
        texto +=
            QStringLiteral(" AND ") + coluna + QStringLiteral(" < ") + textoSql(faixa->ate + marca) + ptbr;
    // The text ends in a bare AND at its top level. The caller must put parentheses round it, as
    // comparacao does, before anything else is joined to it.
    return QStringLiteral("((") + texto + QStringLiteral(") OR likelihood(") + coluna +
           QStringLiteral(" < ''") + ptbr + QStringLiteral(", 0.001) OR likelihood(") + coluna +
           QStringLiteral(" >= x'', 0.001)) AND ") + teste;
}

} // namespace

Tradutor::Tradutor(const QString& sql, int primeiroParametro) : sql_(sql), tokens_(tokeniza(sql)) {
    // Each ? gets its number here, in the order written, before any translation. The output may
    // repeat a clause (TOP n PERCENT) or move one (an ON condition of an UPDATE goes behind SET),
    // so position alone would not tie a parameter to its value; the number written after the ?
    // does. The list runs parallel to tokens_, with 0 for tokens that are not parameters.
    numeroDoParametro_.assign(tokens_.size(), 0);
    for (size_t i = 0; i < tokens_.size(); ++i)
        if (tokens_[i].tipo == Token::Tipo::Parametro) numeroDoParametro_[i] = primeiroParametro + parametros_++;
}

// Counts the nesting added by one method call and gives it back in the destructor, also when an
// exception passes through. One object may count several levels: a chain whose output nests to the
// left, such as a MOD b MOD c, calls mais() once for each operator.
class Tradutor::Niveis {
public:
    explicit Niveis(Tradutor& t) : t_(t) {}
    ~Niveis() { t_.profundidade_ -= n_; }
    // A copy would give the same levels back twice.
    Niveis(const Niveis&) = delete;
    Niveis& operator=(const Niveis&) = delete;

    void mais() {
        // Raised before the limit is tested, so that the destructor also takes back the level that
        // goes over it.
        ++n_;
        if (++t_.profundidade_ > kProfundidadeMaxima) t_.aninhadaDemais();
    }

private:
    Tradutor& t_;
    int n_ = 0;
};

// ---------------------------------------------------------------------------------------------
// tokens

const Token& Tradutor::proximo(int n) const {
    // Looking past the end yields the closing Fim token, so callers can look ahead without
    // checking bounds.
    return tokens_[std::min(pos_ + n, tokens_.size() - 1)];
}

// Moves on only when the word matches, ignoring case; a bracketed name never matches. A failed try
// leaves pos_ untouched, so optional words can be tried one after another, and some callers ignore
// the result for that reason.
bool Tradutor::aceita(const char* palavra) {
    if (!atual().palavra(palavra)) return false;
    ++pos_;
    return true;
}

bool Tradutor::aceitaSimbolo(const char* simbolo) {
    if (!atual().simbolo(simbolo)) return false;
    ++pos_;
    return true;
}

void Tradutor::exige(const char* palavra) {
    if (!aceita(palavra)) erroSintaxe();
}

void Tradutor::exigeSimbolo(const char* simbolo) {
    if (!aceitaSimbolo(simbolo)) erroSintaxe();
}

// Quotes the statement from the current token on, so pos_ must still be at the token that does not
// fit.
void Tradutor::erroSintaxe() const {
    const Token& t = atual();
    const QString perto = t.tipo == Token::Tipo::Fim ? QStringLiteral("fim da instrução")
                                                     : QStringLiteral("'%1'").arg(sql_.mid(t.posicao, 30));
    throw DbError(Erro::SintaxeConsulta,
                  QStringLiteral("Erro de sintaxe na instrução SQL, perto de %1: %2").arg(perto, sql_),
                  QStringLiteral("ZOV.SQL"));
}

void Tradutor::aninhadaDemais() const {
    throw DbError(Erro::SintaxeConsulta,
                  QStringLiteral("Expressão aninhada demais (mais de %1 níveis) na instrução: %2")
                      .arg(kProfundidadeMaxima)
                      .arg(sql_.left(200)),
                  QStringLiteral("ZOV.SQL"));
}

void Tradutor::naoSuportado(const QString& construcao) const {
    throw DbError(Erro::SemSuporte,
                  QStringLiteral("Construção SQL não suportada (%1) na instrução: %2").arg(construcao, sql_),
                  QStringLiteral("ZOV.SQL"));
}

// ---------------------------------------------------------------------------------------------
// statements

QString Tradutor::instrucao() {
    QString r;
    const Token& t = atual();
    if (t.palavra("SELECT")) {
        r = select(true);
        // SELECT ... INTO also begins with SELECT but names a table to create, and that is known
        // only after select has run.
        analise_.selecao = !tabelaCriada_;
    }
    else if (t.palavra("DELETE"))
        r = apaga();
    else if (t.palavra("UPDATE"))
        r = atualiza();
    else if (t.palavra("INSERT"))
        r = insere();
    else if (t.tipo == Token::Tipo::Palavra)
        naoSuportado(t.texto.toUpper());
    else
        erroSintaxe();
    // One closing semicolon is optional. Whatever follows it is an error, so a string holds a
    // single statement.
    aceitaSimbolo(";");
    if (atual().tipo != Token::Tipo::Fim) erroSintaxe();
    return r;
}

QString Tradutor::expressao() {
    // The result is not passed through comoValor: a comparison comes back as a plain SQLite
    // condition, yielding 1 or 0 and not -1 or 0.
    const Expr x = ou();
    if (atual().tipo != Token::Tipo::Fim) erroSintaxe();
    return x.sql;
}

QString Tradutor::select(bool podeCriar) {
    Niveis nivel(*this);
    nivel.mais();
    // The count is 1 while a SELECT that lies in no other is read, and higher inside its
    // subqueries. The code that fills analise_ tests for 1, so that a subquery does not overwrite
    // what was found for the outer query.
    ++selectsAbertos_;
    QString r = selectSimples(podeCriar);
    const bool uniao = atual().palavra("UNION");
    while (atual().palavra("UNION")) {
        ++pos_;
        r += aceita("ALL") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
        // Only the first SELECT may carry INTO, since the later ones are read with false; testing
        // here catches that one as soon as a UNION follows it.
        if (tabelaCriada_) naoSuportado(QStringLiteral("SELECT ... INTO com UNION"));
        r += selectSimples(false);
    }
    // Has to come after the loop, because selectSimples sets linhaPorLinha back to true at the
    // start of each branch of the union.
    if (uniao && selectsAbertos_ == 1) analise_.linhaPorLinha = false;
    --selectsAbertos_;
    return r;
}

QString Tradutor::selectSimples(bool podeCriar) {
    // The clauses are read in their written order, but TOP, which comes first in the dialect, goes
    // out last as a LIMIT: SELECT TOP 5 a FROM t becomes SELECT [a] FROM [t] LIMIT 5.
    exige("SELECT");
    QString distinct;
    const bool externo = selectsAbertos_ == 1;
    // Taken as true until DISTINCT, GROUP BY, HAVING, an aggregate or a UNION breaks the link
    // between a result row and a source row. It must be set before the select list is read,
    // because funcao may clear it there.
    if (externo) analise_.linhaPorLinha = true;
    if (aceita("DISTINCT")) {
        distinct = QStringLiteral("DISTINCT ");
        if (externo) analise_.linhaPorLinha = false;
    }
    else if (!aceita("DISTINCTROW"))
        aceita("ALL");
    QString top;
    bool porcento = false;
    if (aceita("TOP")) {
        if (atual().tipo != Token::Tipo::Numero) erroSintaxe();
        top = atual().texto;
        ++pos_;
        porcento = aceita("PERCENT");
        if (!porcento && top.contains(u'.')) {
            // Steps back so that the error message quotes the number itself.
            --pos_;
            erroSintaxe(); // TOP counts whole rows
        }
    }
    QString semApelidos;
    // Each SELECT starts with an empty list of computed aliases and the outer one is put aside;
    // otherwise an alias of the outer query could be taken for one of this query's in GROUP BY or
    // ORDER BY. Restaura brings the outer list back when this SELECT ends.
    const QStringList apelidosDeFora = std::exchange(apelidosCalculados_, {});
    const QString lista = listaSelecao(semApelidos);
    struct Restaura {
        QStringList& alvo;
        QStringList valor;
        ~Restaura() { alvo = valor; }
    } restaura{apelidosCalculados_, apelidosDeFora};
    if (aceita("INTO")) {
        if (!podeCriar) naoSuportado(QStringLiteral("SELECT ... INTO em subconsulta"));
        // nomeSimples returns [name], and mid(1).chopped(1) takes the two brackets off. INTO
        // leaves no trace in the SQL that is returned; the table's name is held only here.
        tabelaCriada_ = nomeSimples().mid(1).chopped(1);
        if (atual().palavra("IN")) naoSuportado(QStringLiteral("INTO ... IN banco externo"));
    }
    QString corpo;
    if (aceita("FROM")) {
        const Origem o = origens();
        corpo += QStringLiteral(" FROM ") + o.sql;
        if (externo)
            for (const Ref& ref : o.refs) {
                // A derived table has no name of its own and is recorded with an empty one, so the
                // lists keep one entry for each source, in the order written.
                const QString nome = ref.nome.isEmpty() ? QString() : ref.nome.mid(1).chopped(1);
                tabelasDoFrom_ << nome;
                analise_.tabelas.push_back({nome, ref.apelido.isEmpty() ? QString() : ref.apelido.mid(1).chopped(1)});
            }
    }
    if (aceita("WHERE")) corpo += QStringLiteral(" WHERE ") + ou().sql;
    if (aceita("GROUP")) {
        if (externo) analise_.linhaPorLinha = false;
        exige("BY");
        corpo += QStringLiteral(" GROUP BY ") + ordem(false);
    }
    if (atual().palavra("HAVING") && externo) analise_.linhaPorLinha = false;
    if (aceita("HAVING")) corpo += QStringLiteral(" HAVING ") + ou().sql;
    QString r = QStringLiteral("SELECT ") + distinct + lista + corpo;
    // Taken before ORDER BY and LIMIT are added.
    if (externo) analise_.semOrdem = r;
    if (aceita("ORDER")) {
        exige("BY");
        r += QStringLiteral(" ORDER BY ") + ordem(true);
    }
    if (top.isEmpty()) return r;
    // SQLite does not accept a LIMIT in front of a UNION.
    if (atual().palavra("UNION")) naoSuportado(QStringLiteral("TOP com UNION"));
    if (externo) analise_.primeirasLinhas = true;
    // With PERCENT the limit is a subquery that counts the rows of the same body. For TOP 10
    // PERCENT of 25 rows, 25 * 10 / 100.0 + 0.999999 is 3.499999, cut to 3; of 30 rows it is
    // 3.999999, also 3. DISTINCT and the select list are repeated because they change the count.
    // The four pieces go in through a single arg call, which does not search inserted text for
    // markers, so a %1 inside a literal stays as it is.
    if (!porcento) return r + QStringLiteral(" LIMIT ") + top;
    // TOP n PERCENT: n% of the rows the query gives, rounded up.
    return r + QStringLiteral(
                   " LIMIT (SELECT CAST(COUNT(*) * %1 / 100.0 + 0.999999 AS INTEGER) FROM (SELECT %2%3%4))")
                   .arg(top, distinct, semApelidos, corpo);
}

QString Tradutor::listaSelecao(QString& semApelidos) {
    // Two lists are built side by side: itens with the aliases, for the query, and puros without
    // them, for the subquery that counts rows in TOP n PERCENT.
    QStringList itens, puros;
    // Only unnamed expressions use up a number, and each SELECT starts again: SELECT a, b * 2, c *
    // 2 names its columns a, Expr1000 and Expr1001.
    int expressoes = 1000;
    do {
        if (aceitaSimbolo("*")) {
            itens << QStringLiteral("*");
            puros << QStringLiteral("*");
            // In a do-while, continue jumps to the condition, so a comma after the * is still
            // read.
            continue;
        }
        const Expr x = comoValor(ou());
        puros << x.sql;
        if (aceita("AS")) {
            const QString apelido = nomeSimples();
            // A computed column has no declared collation, so its alias is remembered for ordem,
            // which then adds one. The alias of a plain column needs no entry.
            if (x.tipo != Tipo::Coluna) apelidosCalculados_ << apelido;
            itens << x.sql + QStringLiteral(" AS ") + apelido;
        } else if (x.tipo == Tipo::Coluna || x.sql.endsWith(QStringLiteral(".*"))) {
            // A plain column already has a name, and t.* cannot take an alias. The latter carries
            // the type Outro, hence the test on the end of its text.
            itens << x.sql;
        } else {
            // The engine names an unnamed expression column Expr1000, Expr1001, ...
            itens << x.sql + QStringLiteral(" AS [Expr%1]").arg(expressoes++);
        }
    } while (aceitaSimbolo(","));
    semApelidos = puros.join(QStringLiteral(", "));
    return itens.join(QStringLiteral(", "));
}

// ORDER BY / GROUP BY terms. A term that is not a plain column is compared in Portuguese order
// (a column already carries its declared collation).
QString Tradutor::ordem(bool aceitaDirecao) {
    QStringList termos;
    do {
        const Expr x = ou();
        QString termo = x.sql;
        // ORDER BY n parses as a column even when n is the alias of an expression. The lookup
        // works because both sides come from nomeSimples and so have the same brackets. PTBR has
        // no effect when the alias holds numbers, since a collation applies only to text.
        const bool apelidoCalculado =
            x.tipo == Tipo::Coluna && apelidosCalculados_.contains(x.sql, Qt::CaseInsensitive);
        if ((x.tipo != Tipo::Coluna && x.tipo != Tipo::Numero) || apelidoCalculado)
            termo += QStringLiteral(" COLLATE PTBR");
        // ASC is read and dropped, being SQLite's default. GROUP BY passes false, so a direction
        // written there stays unread and ends in a syntax error.
        if (aceitaDirecao) {
            if (aceita("DESC"))
                termo += QStringLiteral(" DESC");
            else
                aceita("ASC");
        }
        termos << termo;
    } while (aceitaSimbolo(","));
    return termos.join(QStringLiteral(", "));
}

QString Tradutor::nomeSimples() {
    // Takes a bracketed name of any spelling, or a word that is not reserved, and returns it in
    // brackets. Other methods count on those brackets: some strip the first and last character,
    // others compare names with them in place.
    const Token& t = atual();
    if ((t.tipo != Token::Tipo::Palavra || reservada(t)) && t.tipo != Token::Tipo::Nome) erroSintaxe();
    ++pos_;
    return nomeSql(t.texto);
}

Tradutor::Origem Tradutor::origens() {
    // Sources separated by commas are merged into one Origem. The references keep their written
    // order, which atualiza needs when it takes the first table as its target.
    Origem o = juncao();
    while (aceitaSimbolo(",")) {
        Origem mais = juncao();
        o.sql += QStringLiteral(", ") + mais.sql;
        o.refs.insert(o.refs.end(), mais.refs.begin(), mais.refs.end());
        o.condicoes.insert(o.condicoes.end(), mais.condicoes.begin(), mais.condicoes.end());
        o.soInner = o.soInner && mais.soInner;
    }
    return o;
}

Tradutor::Origem Tradutor::juncao() {
    Niveis nivel(*this);
    nivel.mais();
    // Joins group to the left: each turn of the loop appends one more source to o.sql. The
    // references and ON conditions are also collected separately, because atualiza has to take the
    // join apart again and cannot do so from the finished text.
    Origem o = primario();
    for (;;) {
        QString tipo;
        if (aceita("INNER")) {
            tipo = QStringLiteral("INNER");
        } else if (aceita("LEFT")) {
            aceita("OUTER");
            tipo = QStringLiteral("LEFT");
            o.soInner = false;
        } else if (aceita("RIGHT")) {
            aceita("OUTER");
            tipo = QStringLiteral("RIGHT");
            o.soInner = false;
        } else if (atual().palavra("JOIN")) {
            // JOIN alone means INNER. The word is not consumed here, since exige("JOIN") below
            // reads it in all cases.
            tipo = QStringLiteral("INNER");
        } else {
            return o;
        }
        exige("JOIN");
        Origem direita = primario();
        exige("ON");
        const QString condicao = ou().sql;
        o.sql += u' ' + tipo + QStringLiteral(" JOIN ") + direita.sql + QStringLiteral(" ON ") + condicao;
        o.refs.insert(o.refs.end(), direita.refs.begin(), direita.refs.end());
        o.condicoes.insert(o.condicoes.end(), direita.condicoes.begin(), direita.condicoes.end());
        o.condicoes.push_back(condicao);
        o.soInner = o.soInner && direita.soInner;
    }
}

Tradutor::Origem Tradutor::primario() {
    Origem o;
    Ref ref;
    if (aceitaSimbolo("(")) {
        if (atual().palavra("SELECT")) {
            ref.sql = u'(' + select(false) + u')';
            exigeSimbolo(")");
        } else {
            // A join in parentheses returns at once: its tables were collected while it was read,
            // and no alias is looked for after it.
            o = juncao();
            exigeSimbolo(")");
            o.sql = u'(' + o.sql + u')';
            return o;
        }
    } else if (atual().tipo == Token::Tipo::Nome &&
               atual().texto.trimmed().startsWith(QLatin1String("SELECT "), Qt::CaseInsensitive) &&
               proximo().simbolo(".")) {
        // Derived table in the engine's bracket form: [SELECT ...]. AS alias
        Tradutor interno(atual().texto);
        // The tokenizer delivers the bracketed query as a single Nome token, so a second
        // translator with its own tokens and analysis reads the content. Starting from the current
        // depth keeps one nesting limit across both.
        interno.profundidade_ = profundidade_;
        // The inner translator would number a ? without regard to the outer statement's
        // parameters, so the two could not be told apart.
        if (interno.parametros() > 0) naoSuportado(QStringLiteral("parâmetro ? em [SELECT ...]."));
        ref.sql = u'(' + interno.select(false) + u')';
        if (interno.atual().tipo != Token::Tipo::Fim) interno.erroSintaxe();
        // Steps over the bracketed query and the dot behind it; an alias may follow.
        pos_ += 2;
    } else {
        ref.nome = nomeSimples();
        ref.sql = ref.nome;
        if (atual().palavra("IN")) naoSuportado(QStringLiteral("FROM ... IN banco externo"));
    }
    // AS is optional. A bare word counts as an alias only when it is not reserved, which keeps
    // WHERE, INNER or ON from being swallowed as one.
    if (aceita("AS") || (atual().tipo == Token::Tipo::Nome) ||
        (atual().tipo == Token::Tipo::Palavra && !reservada(atual()))) {
        ref.apelido = nomeSimples();
        ref.sql += QStringLiteral(" AS ") + ref.apelido;
    }
    o.sql = ref.sql;
    o.refs.push_back(ref);
    return o;
}

QString Tradutor::apaga() {
    exige("DELETE");
    QString alvo;
    // Reads the three openings DELETE FROM t, DELETE * FROM t and DELETE t.* FROM ...; only the
    // last names a target.
    if (!aceitaSimbolo("*") && !atual().palavra("FROM")) {
        alvo = nomeSimples();
        exigeSimbolo(".");
        exigeSimbolo("*");
    }
    exige("FROM");
    const Origem o = origens();
    QString onde;
    if (aceita("WHERE")) onde = QStringLiteral(" WHERE ") + ou().sql;
    // With one table there is nothing to choose between, so a target written before FROM is not
    // needed.
    if (o.refs.size() == 1 && !o.refs[0].nome.isEmpty()) return QStringLiteral("DELETE FROM ") + o.sql + onde;
    // Delete through a join: the rows of the target table that the join selects.
    for (const Ref& r : o.refs) {
        if (alvo.isEmpty() || r.nome.isEmpty() ||
            (alvo.compare(r.apelido, Qt::CaseInsensitive) != 0 &&
             alvo.compare(r.nome, Qt::CaseInsensitive) != 0))
            continue;
        // Inside the subquery an aliased table can be reached only through its alias, while DELETE
        // FROM has to name the table itself. DELETE x.* FROM t AS x INNER JOIN u ... thus becomes
        // DELETE FROM [t] WHERE rowid IN (SELECT [x].rowid FROM ...).
        const QString qualificador = r.apelido.isEmpty() ? r.nome : r.apelido;
        return QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT %2.rowid FROM %3%4)")
            .arg(r.nome, qualificador, o.sql, onde);
    }
    naoSuportado(QStringLiteral("DELETE de junção sem a tabela alvo (tabela.*)"));
}

QString Tradutor::atualiza() {
    exige("UPDATE");
    const Origem o = origens();
    exige("SET");
    QStringList atribuicoes;
    QString alvo; // qualifier of the assigned columns
    do {
        QString coluna = nomeSimples();
        if (aceitaSimbolo(".") || aceitaSimbolo("!")) {
            if (!alvo.isEmpty() && alvo.compare(coluna, Qt::CaseInsensitive) != 0)
                naoSuportado(QStringLiteral("UPDATE de mais de uma tabela"));
            // SQLite's SET takes bare column names, so the qualifier is dropped from the
            // assignment and kept only to find the target table. All assignments that have one
            // must agree on it.
            alvo = coluna;
            coluna = nomeSimples();
        }
        exigeSimbolo("=");
        atribuicoes << coluna + QStringLiteral(" = ") + ou().sql;
    } while (aceitaSimbolo(","));
    QString onde;
    if (aceita("WHERE")) onde = ou().sql;
    const QString sets = atribuicoes.join(QStringLiteral(", "));

    if (o.refs.size() == 1) {
        if (o.refs[0].nome.isEmpty()) naoSuportado(QStringLiteral("UPDATE de subconsulta"));
        return QStringLiteral("UPDATE ") + o.sql + QStringLiteral(" SET ") + sets +
               (onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde);
    }
    // Moving an ON condition to WHERE keeps the meaning only for inner joins; with an outer join
    // the rows without a partner would be lost. For an inner join, UPDATE a INNER JOIN b ON a.id =
    // b.id SET a.x = b.y becomes UPDATE [a] SET [x] = [b].[y] FROM [b] WHERE ([a].[id] =
    // [b].[id]).
    if (!o.soInner) naoSuportado(QStringLiteral("UPDATE com LEFT/RIGHT JOIN"));
    // UPDATE a INNER JOIN b ON c SET ...: the other tables move to FROM, the ON conditions to WHERE.
    int indiceAlvo = alvo.isEmpty() ? 0 : -1;
    // Without a qualifier the first source is the target and this loop does not run. Otherwise a
    // table that has an alias is matched by that alias alone.
    for (size_t i = 0; i < o.refs.size() && indiceAlvo < 0; ++i) {
        const Ref& r = o.refs[i];
        if (!r.nome.isEmpty() && (alvo.compare(r.apelido, Qt::CaseInsensitive) == 0 ||
                                  (r.apelido.isEmpty() && alvo.compare(r.nome, Qt::CaseInsensitive) == 0)))
            indiceAlvo = int(i);
    }
    // A derived table has no name and cannot be updated, even when it is the first source.
    if (indiceAlvo < 0 || o.refs[indiceAlvo].nome.isEmpty())
        naoSuportado(QStringLiteral("UPDATE de junção sem tabela alvo identificável"));
    QStringList outras;
    for (size_t i = 0; i < o.refs.size(); ++i)
        if (int(i) != indiceAlvo) outras << o.refs[i].sql;
    QStringList condicoes;
    for (const QString& c : o.condicoes)
        condicoes << c;
    // The parts can be joined with AND as they stand, because ou returns an OR chain already in
    // parentheses.
    if (!onde.isEmpty()) condicoes << onde;
    return QStringLiteral("UPDATE ") + o.refs[indiceAlvo].sql + QStringLiteral(" SET ") + sets +
           QStringLiteral(" FROM ") + outras.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
           condicoes.join(QStringLiteral(" AND "));
}

QString Tradutor::insere() {
    exige("INSERT");
    exige("INTO");
    QString r = QStringLiteral("INSERT INTO ") + nomeSimples();
    if (atual().palavra("IN")) naoSuportado(QStringLiteral("INSERT INTO ... IN banco externo"));
    if (aceitaSimbolo("(")) {
        QStringList colunas;
        do {
            QString c = nomeSimples();
            // A column may be written as t.c; the qualifier is dropped, since SQLite accepts only
            // bare names in this list.
            if (aceitaSimbolo(".")) c = nomeSimples();
            colunas << c;
        } while (aceitaSimbolo(","));
        exigeSimbolo(")");
        r += QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) + u')';
    }
    if (aceita("VALUES")) {
        exigeSimbolo("(");
        QStringList valores;
        do
            valores << ou().sql;
        while (aceitaSimbolo(","));
        exigeSimbolo(")");
        return r + QStringLiteral(" VALUES (") + valores.join(QStringLiteral(", ")) + u')';
    }
    if (!atual().palavra("SELECT")) erroSintaxe();
    return r + u' ' + select(false);
}

// ---------------------------------------------------------------------------------------------
// expressions

Tradutor::Expr Tradutor::ou() {
    // Parentheses, function arguments and conditions all enter through here, so a level is counted
    // for each nested expression.
    Niveis nivel(*this);
    nivel.mais();
    const Expr a = e();
    QStringList termos;
    for (;;) {
        // These operators are refused by name here; left alone, they would surface as a plain
        // syntax error in the caller.
        if (atual().palavra("XOR") || atual().palavra("EQV") || atual().palavra("IMP"))
            naoSuportado(atual().texto.toUpper());
        if (!aceita("OR")) break;
        if (termos.isEmpty()) termos << a.sql;
        termos << e().sql;
    }
    // A lone operand goes back untouched, type included, so a simple column is still a Coluna
    // after passing through all the levels.
    if (termos.isEmpty()) return a;
    return {cadeiaPlana(std::move(termos), QStringLiteral(" OR ")), Tipo::Logico};
}

Tradutor::Expr Tradutor::e() {
    const Expr a = nao();
    if (!atual().palavra("AND")) return a;
    // The operands are gathered in a loop and not by recursion, so a long filter does not use up
    // the nesting limit; cadeiaPlana then groups them for SQLite.
    QStringList termos{a.sql};
    while (aceita("AND"))
        termos << nao().sql;
    return {cadeiaPlana(std::move(termos), QStringLiteral(" AND ")), Tipo::Logico};
}

Tradutor::Expr Tradutor::nao() {
    Niveis niveis(*this);
    // NOT is weaker than a comparison, so it covers all of what comparacao reads: NOT NOT a = 1
    // gives (NOT (NOT ([a] = 1))). Each NOT costs a level, because each adds a parenthesis to the
    // output.
    int negacoes = 0;
    while (aceita("NOT")) {
        niveis.mais();
        ++negacoes;
    }
    if (negacoes == 0) return comparacao();
    return {QStringLiteral("(NOT ").repeated(negacoes) + comparacao().sql + QString(negacoes, u')'),
            Tipo::Logico};
}

// A truth value used as a value is the engine's -1 (true) or 0 (false); Null stays Null.
Tradutor::Expr Tradutor::comoValor(const Expr& x) {
    // SQLite yields 1, 0 or NULL for a condition, so a minus sign in front is enough for all three
    // cases. Values of other types pass unchanged.
    if (x.tipo != Tipo::Logico) return x;
    return {QStringLiteral("(- ") + x.sql + u')', Tipo::Numero};
}

// Text is compared in Portuguese order; a column brings its own collation. Text compared with a
// number is read as a number, as the engine's expression service does.
Tradutor::Expr Tradutor::compara(Expr a, const QString& op, Expr b) {
    a = comoValor(a);
    b = comoValor(b);
    // When either side is a column nothing is added, and its declared type and collation govern
    // the comparison. Otherwise a number against something else wraps the other side: Len(x) = '5'
    // becomes (zov_len([x]) = zov_num('5')). When neither side is a number, one COLLATE on the
    // right is enough, as SQLite applies it to the whole comparison.
    if (a.tipo != Tipo::Coluna && b.tipo != Tipo::Coluna) {
        const bool an = a.tipo == Tipo::Numero, bn = b.tipo == Tipo::Numero;
        if (an && !bn)
            b.sql = chama("zov_num", {b.sql});
        else if (bn && !an)
            a.sql = chama("zov_num", {a.sql});
        else if (!an && !bn)
            b.sql += QStringLiteral(" COLLATE PTBR");
    }
    return {u'(' + a.sql + u' ' + op + u' ' + b.sql + u')', Tipo::Logico};
}

Tradutor::Expr Tradutor::comparacao() {
    Niveis niveis(*this); // each comparison after the first nests the ones before it
    Expr a = concatenacao();
    // Comparisons group to the left, each result becoming the left side of the next: a = b = c
    // gives ((- ([a] = [b])) = [c]), where the inner truth value is turned into -1 or 0 by
    // compara.
    for (bool primeira = true;; primeira = false) {
        if (!primeira) niveis.mais();
        const Token& t = atual();
        if (t.tipo == Token::Tipo::Simbolo && (t.texto == u"=" || t.texto == u"<>" || t.texto == u"<" ||
                                               t.texto == u">" || t.texto == u"<=" || t.texto == u">=")) {
            const QString op = t.texto;
            ++pos_;
            a = compara(a, op, concatenacao());
            continue;
        }
        if (aceita("IS")) {
            const bool negado = aceita("NOT");
            exige("NULL");
            a = {u'(' + a.sql + (negado ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)")),
                 Tipo::Logico};
            continue;
        }
        // After an operand, NOT belongs to the comparison only when LIKE, IN or BETWEEN follows,
        // so it is consumed only after looking one token ahead.
        const bool negado = atual().palavra("NOT") && (proximo().palavra("LIKE") || proximo().palavra("IN") ||
                                                       proximo().palavra("BETWEEN"));
        if (negado) ++pos_;
        const QString no = negado ? QStringLiteral("NOT ") : QString();
        if (aceita("LIKE")) {
            // Remembers where the pattern starts. If pos_ has moved by exactly one token
            // afterwards, the pattern is a lone literal known now, and not something like 'A' & x
            // that is known only when the query runs.
            const size_t padrao = pos_;
            const Expr b = concatenacao();
            QString teste = chama("zov_like", {a.sql, b.sql});
            // The range describes the rows that match, so NOT LIKE cannot use it, and only a plain
            // column has an index to search.
            if (!negado && a.tipo == Tipo::Coluna && pos_ == padrao + 1 &&
                tokens_[padrao].tipo == Token::Tipo::Texto)
                teste = comFaixa(a.sql, tokens_[padrao].texto, teste);
            a = {u'(' + no + teste + u')', Tipo::Logico};
        } else if (aceita("BETWEEN")) {
            // The bounds are read below the level of AND, so the AND between them is left for
            // BETWEEN and not taken as a logical operator.
            const Expr de = concatenacao();
            exige("AND");
            const Expr ate = concatenacao();
            QString esquerda = a.sql;
            if (a.tipo != Tipo::Coluna && a.tipo != Tipo::Numero) esquerda += QStringLiteral(" COLLATE PTBR");
            a = {u'(' + esquerda + u' ' + no + QStringLiteral("BETWEEN ") + de.sql + QStringLiteral(" AND ") +
                     ate.sql + u')',
                 Tipo::Logico};
        } else if (aceita("IN")) {
            exigeSimbolo("(");
            QString lista;
            if (atual().palavra("SELECT")) {
                lista = select(false);
            } else {
                QStringList itens;
                do
                    itens << concatenacao().sql;
                while (aceitaSimbolo(","));
                lista = itens.join(QStringLiteral(", "));
            }
            exigeSimbolo(")");
            QString esquerda = a.sql;
            // For IN, SQLite takes the collation from the left operand, so it is set there. A
            // column brings its own, and numbers need none.
            if (a.tipo != Tipo::Coluna && a.tipo != Tipo::Numero) esquerda += QStringLiteral(" COLLATE PTBR");
            a = {u'(' + esquerda + u' ' + no + QStringLiteral("IN (") + lista + QStringLiteral("))"),
                 Tipo::Logico};
        } else {
            return a;
        }
    }
}

Tradutor::Expr Tradutor::concatenacao() {
    Expr a = aditiva();
    if (!atual().simbolo("&")) return a;
    // The whole chain becomes one call: a & b & c gives zov_concat([a], [b], [c]), with no nesting
    // however long it is. Truth values go in as -1 or 0.
    QStringList partes{comoValor(a).sql};
    while (aceitaSimbolo("&"))
        partes << comoValor(aditiva()).sql;
    return {QStringLiteral("zov_concat(") + argumentosEmListas(std::move(partes)) + u')', Tipo::Texto};
}

// A chain of + and - is read left to right. Numbers alone use SQLite's operators, flat; a
// longer chain, or one where text or dates may meet, is folded in order by zov_soma, which
// applies the rules of zov_add/zov_sub at each step (text + text concatenates, date + days is a
// date, date - date is days).
Tradutor::Expr Tradutor::aditiva() {
    const Expr a = modulo();
    if (!atual().simbolo("+") && !atual().simbolo("-")) return a;
    QStringList termos{comoValor(a).sql};
    QString operadores;
    // Stays true only while each operand is known to be a number. A column is not, since its
    // content is unknown here, so a single one sends the chain to the zov_ functions.
    bool numeros = comoValor(a).tipo == Tipo::Numero;
    while (atual().simbolo("+") || atual().simbolo("-")) {
        operadores += atual().texto;
        ++pos_;
        const Expr b = comoValor(modulo());
        numeros = numeros && b.tipo == Tipo::Numero;
        termos << b.sql;
    }
    // 1 - 2 + 3 stays (1 - 2 + 3), a + 1 becomes zov_add([a], 1), and a + b - 1 becomes
    // zov_soma('+-', [a], [b], 1). In the operator string, character i (from 0) stands between
    // terms i and i + 1, so the two must be built in step.
    if (numeros && termos.size() <= kTermosPorNivel) {
        QString r = u'(' + termos[0];
        for (qsizetype i = 1; i < termos.size(); ++i)
            r += QLatin1Char(' ') + operadores[i - 1] + QLatin1Char(' ') + termos[i];
        return {r + u')', Tipo::Numero};
    }
    if (termos.size() == 2)
        return {chama(operadores == u"+" ? "zov_add" : "zov_sub", {termos[0], termos[1]}), Tipo::Outro};
    return {QStringLiteral("zov_soma('") + operadores + QStringLiteral("', ") +
                argumentosEmListas(std::move(termos)) + u')',
            numeros ? Tipo::Numero : Tipo::Outro};
}

Tradutor::Expr Tradutor::modulo() {
    Niveis niveis(*this);
    Expr a = divisaoInteira();
    // MOD binds looser than \, which binds looser than * and /. Each further operator wraps the
    // result so far, as in zov_mod(zov_mod([a], [b]), [c]), and therefore costs a level.
    while (aceita("MOD")) {
        niveis.mais();
        a = {chama("zov_mod", {a.sql, divisaoInteira().sql}), Tipo::Numero};
    }
    return a;
}

Tradutor::Expr Tradutor::divisaoInteira() {
    Niveis niveis(*this);
    Expr a = multiplicativa();
    while (aceitaSimbolo("\\")) {
        niveis.mais();
        a = {chama("zov_idiv", {a.sql, multiplicativa().sql}), Tipo::Numero};
    }
    return a;
}

Tradutor::Expr Tradutor::multiplicativa() {
    Niveis niveis(*this);
    Expr a = unaria();
    for (;;) {
        if (aceitaSimbolo("*")) {
            niveis.mais();
            a = {u'(' + a.sql + QStringLiteral(" * ") + unaria().sql + u')', Tipo::Numero};
        } else if (aceitaSimbolo("/")) {
            // Division goes through a function because SQLite's own / cuts the result between two
            // integers: 7 / 2 would be 3.
            niveis.mais();
            a = {chama("zov_div", {a.sql, unaria().sql}), Tipo::Numero};
        } else {
            return a;
        }
    }
}

Tradutor::Expr Tradutor::unaria() {
    Niveis niveis(*this);
    // A plus sign is skipped and each minus adds a pair of parentheses. The sign binds looser than
    // ^, so -2 ^ 2 gives (- zov_pow(2, 2)). The space after the minus matters: -TRUE gives (- -1),
    // and without it the two signs would open an SQL comment.
    int negativos = 0;
    for (;;) {
        if (aceitaSimbolo("-")) {
            niveis.mais();
            ++negativos;
        } else if (!aceitaSimbolo("+")) {
            break;
        }
    }
    if (negativos == 0) return potencia();
    return {QStringLiteral("(- ").repeated(negativos) + potencia().sql + QString(negativos, u')'),
            Tipo::Numero};
}

// a ^ b ^ c is ((a ^ b) ^ c): zov_pow folds its arguments in order.
Tradutor::Expr Tradutor::potencia() {
    const Expr a = atomo();
    if (!atual().simbolo("^")) return a;
    QStringList termos{a.sql};
    // An exponent may have its own sign, and unaria then also takes any ^ that follows it: 2 ^ -3
    // ^ 2 gives zov_pow(2, (- zov_pow(3, 2))).
    while (aceitaSimbolo("^"))
        termos << (atual().simbolo("-") ? unaria() : atomo()).sql;
    return {QStringLiteral("zov_pow(") + argumentosEmListas(std::move(termos)) + u')', Tipo::Numero};
}

Tradutor::Expr Tradutor::atomo() {
    const Token t = atual();
    switch (t.tipo) {
    case Token::Tipo::Numero:
        ++pos_;
        return {t.texto, Tipo::Numero};
    case Token::Tipo::Texto:
        ++pos_;
        return {textoSql(t.texto), Tipo::Texto};
    case Token::Tipo::Data: {
        // Date literals are converted to ISO text during translation, so an invalid one fails here
        // and not when the query runs.
        const auto d = datas::deLiteral(t.texto);
        if (!d)
            throw DbError(
                Erro::SintaxeConsulta,
                QStringLiteral("Erro de sintaxe na data '#%1#' na instrução: %2").arg(t.texto, sql_),
                QStringLiteral("ZOV.SQL"));
        ++pos_;
        return {textoSql(datas::paraIso(*d)), Tipo::Data};
    }
    case Token::Tipo::Parametro:
        ++pos_;
        // pos_ has already moved on, hence the - 1 to find the number given to this token in the
        // constructor.
        return {u'?' + QString::number(numeroDoParametro_[pos_ - 1]), Tipo::Outro};
    case Token::Tipo::Nome:
        return nomeQualificado();
    case Token::Tipo::Palavra:
        break;
    default:
        if (aceitaSimbolo("(")) {
            if (atual().palavra("SELECT")) {
                const QString s = select(false);
                exigeSimbolo(")");
                return {u'(' + s + u')', Tipo::Outro};
            }
            Expr x = ou();
            exigeSimbolo(")");
            // A column in parentheses no longer counts as one: LIKE adds no index range for it,
            // and as a sort term it gets an explicit COLLATE PTBR.
            return {u'(' + x.sql + u')', x.tipo == Tipo::Coluna ? Tipo::Outro : x.tipo};
        }
        erroSintaxe();
    }
    // The constants have the same values that comoValor gives a condition.
    if (aceita("TRUE")) return {QStringLiteral("-1"), Tipo::Numero};
    if (aceita("FALSE")) return {QStringLiteral("0"), Tipo::Numero};
    if (aceita("NULL")) return {QStringLiteral("NULL"), Tipo::Outro};
    if (aceita("EXISTS")) {
        exigeSimbolo("(");
        const QString s = select(false);
        exigeSimbolo(")");
        return {QStringLiteral("EXISTS (") + s + u')', Tipo::Logico};
    }
    // LEFT, RIGHT and ASC are reserved words and also functions; an opening parenthesis together
    // with an entry in the catalogue makes them calls. Other reserved words fall through to the
    // syntax error below.
    if (proximo().simbolo("(") && (!reservada(t) || catalogo().contains(t.texto.toUpper()))) {
        // Skips the name and its parenthesis, because funcao and argumentos expect to start at the
        // first argument.
        pos_ += 2;
        return funcao(t.texto);
    }
    if (reservada(t)) erroSintaxe();
    return nomeQualificado();
}

Tradutor::Expr Tradutor::nomeQualificado() {
    QString r = nomeSimples();
    // The dot and the ! mean the same and both go out as a dot: t!a gives [t].[a]. A * ends the
    // name at once and makes it no column.
    while (atual().simbolo(".") || atual().simbolo("!")) {
        ++pos_;
        if (aceitaSimbolo("*")) return {r + QStringLiteral(".*"), Tipo::Outro};
        r += u'.' + nomeSimples();
    }
    return {r, Tipo::Coluna};
}

std::vector<Tradutor::Expr> Tradutor::argumentos() {
    std::vector<Expr> args;
    // The opening parenthesis is already behind; the closing one is consumed here, also when the
    // list is empty.
    if (aceitaSimbolo(")")) return args;
    do
        args.push_back(ou());
    while (aceitaSimbolo(","));
    exigeSimbolo(")");
    return args;
}

Tradutor::Expr Tradutor::funcao(const QString& escrito) {
    QString nome = escrito.toUpper();
    if (nome.endsWith(u'$')) nome.chop(1); // Left$, Mid$, Format$ ... give text, as ours do
    // Kept for the CDATE test below, which looks at the tokens of the argument after argumentos
    // has moved past them.
    const size_t inicio = pos_;
    // Has to come before argumentos, where a * would be a syntax error because it is no
    // expression.
    if (nome == u"COUNT" && atual().simbolo("*") && proximo().simbolo(")")) {
        if (selectsAbertos_ == 1) analise_.linhaPorLinha = false;
        pos_ += 2;
        return {QStringLiteral("count(*)"), Tipo::Numero};
    }
    std::vector<Expr> args = argumentos();
    const auto n = args.size();
    auto aridade = [&](size_t minimo, size_t maximo) {
        if (n < minimo || n > maximo)
            throw DbError(
                Erro::SintaxeConsulta,
                QStringLiteral("Número errado de argumentos usado com a função '%1' na instrução: %2")
                    .arg(escrito, sql_),
                QStringLiteral("ZOV.SQL"));
    };
    if (nome == u"IIF") {
        aridade(3, 3);
        // The result keeps a type only when both branches agree on it. Two columns still give
        // Outro, since a CASE has no declared collation to rely on.
        const Tipo tipo =
            args[1].tipo == args[2].tipo && args[1].tipo != Tipo::Coluna ? args[1].tipo : Tipo::Outro;
        return {
            QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(args[0].sql, args[1].sql, args[2].sql),
            tipo};
    }
    if (nome == u"NZ") {
        aridade(1, 2);
        // With no second argument, a Null is replaced by empty text.
        return {chama("coalesce", {args[0].sql, n == 2 ? args[1].sql : QStringLiteral("''")}), Tipo::Outro};
    }
    if (nome == u"ISNULL") {
        aridade(1, 1);
        return {QStringLiteral("(CASE WHEN %1 IS NULL THEN -1 ELSE 0 END)").arg(args[0].sql), Tipo::Numero};
    }
    // The token after the text must be the closing parenthesis, which proves that the argument is
    // a single literal. Any other argument goes through the catalogue to zov_cdate.
    if (nome == u"CDATE" && n == 1 && tokens_[inicio].tipo == Token::Tipo::Texto &&
        tokens_[inicio + 1].simbolo(")")) {
        // A literal is read now (day first, as the workstation's short date), so that the
        // comparison meets the stored text directly.
        const auto d = datas::deTextoLocal(tokens_[inicio].texto);
        if (!d)
            throw DbError(
                Erro::SintaxeConsulta,
                QStringLiteral("Data inválida '%1' na instrução: %2").arg(tokens_[inicio].texto, sql_),
                QStringLiteral("ZOV.SQL"));
        return {textoSql(datas::paraIso(*d)), Tipo::Data};
    }
    static const QSet<QString> agregados = {"COUNT", "SUM",  "AVG",   "MIN", "MAX",  "STDEV",
                                            "STDEVP", "VAR", "VARP", "FIRST", "LAST"};
    // An aggregate inside a subquery does not change how the rows of the outer query arise, so
    // only the first level counts.
    if (selectsAbertos_ == 1 && agregados.contains(nome)) analise_.linhaPorLinha = false;
    const auto f = catalogo().constFind(nome);
    // A name missing from the catalogue is refused here and not passed on, so a SQLite function
    // cannot be called unless it is listed.
    if (f == catalogo().constEnd())
        throw DbError(Erro::FuncaoIndefinida,
                      QStringLiteral("Função '%1' não definida na expressão: %2").arg(escrito, sql_),
                      QStringLiteral("ZOV.SQL"));
    aridade(size_t(f->minimo), size_t(f->maximo));
    QStringList sqlArgs;
    // Conditions are turned into values first, so CStr(a = 1) passes -1 for true and not SQLite's
    // 1.
    for (const Expr& a : args)
        sqlArgs << comoValor(a).sql;
    static const Tipo tipos[] = {Tipo::Texto, Tipo::Numero, Tipo::Data, Tipo::Outro};
    return {QLatin1String(f->sql) + u'(' + sqlArgs.join(QStringLiteral(", ")) + u')', tipos[f->tipo]};
}

} // namespace zov::engine::dialect
