#include "core/base/SqlTexto.h"

#include "core/base/Numeros.h"
#include "core/base/Textos.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <vector>

namespace zov::core {

const std::array<QString, 6> gClausulasSQL = {
    QStringLiteral(" SELECT "),   QStringLiteral(" FROM "),   QStringLiteral(" WHERE "),
    QStringLiteral(" GROUP BY "), QStringLiteral(" HAVING "), QStringLiteral(" ORDER BY "),
};

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kBranco = QLatin1Char(' ');

// Where each character of a statement stands: inside a quoted literal (delimiters included), and
// whether the text up to and including it balances its parentheses and square brackets outside
// literals. A quote inside square brackets is part of a name.
struct Delimitadores {
    std::vector<bool> emAspas;
    std::vector<bool> equilibrado;

    explicit Delimitadores(const QString& texto) : emAspas(texto.size()), equilibrado(texto.size()) {
        int parenteses = 0;
        int colchetes = 0;
        QChar aspa;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const QChar c = texto.at(i);
            if (!aspa.isNull()) {
                emAspas[i] = true;
                if (c == aspa) aspa = QChar();
            } else if ((c == QLatin1Char('\'') || c == QLatin1Char('"')) && colchetes == 0) {
                emAspas[i] = true;
                aspa = c;
            } else if (c == QLatin1Char('(')) {
                ++parenteses;
            } else if (c == QLatin1Char(')')) {
                --parenteses;
            } else if (c == QLatin1Char('[')) {
                ++colchetes;
            } else if (c == QLatin1Char(']')) {
                --colchetes;
            }
            equilibrado[i] = parenteses == 0 && colchetes == 0 && aspa.isNull();
        }
    }

    bool Fora(qsizetype i) const {
        return equilibrado[static_cast<std::size_t>(i)] && !emAspas[static_cast<std::size_t>(i)];
    }
};

// True when the text closes every parenthesis, square bracket and quoted literal it opens.
bool Equilibrado(const QString& texto) {
    return texto.isEmpty() || Delimitadores(texto).equilibrado.back();
}

// Upper case character by character, so that positions stay the same (QString::toUpper may lengthen
// a text, as "ß" becomes "SS").
QString Maiusculas(const QString& texto) {
    QString resultado = texto;
    for (QChar& c : resultado)
        c = c.toUpper();
    return resultado;
}

QString AparaBrancos(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio) == kBranco)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == kBranco)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString SemBrancosIniciais(const QString& texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == kBranco)
        ++i;
    return texto.mid(i);
}

QString ReduzBrancos(QString trecho) {
    // A tab or any other white space typed between words separates them as a blank does: "SELECT"
    // followed by a tab is still the SELECT keyword.
    for (QChar& c : trecho)
        if (c.isSpace()) c = kBranco;
    trecho.replace(QStringLiteral(" ,"), QStringLiteral(","));
    trecho.replace(QStringLiteral("  "), QStringLiteral(" "));
    return trecho;
}

// The statement between blanks with its line breaks and tabs made blanks, " ," made "," and pairs of blanks
// made one, outside quoted literals only, so that the values in a condition stay as typed.
QString TextoDeTrabalho(const QString& sql) {
    const QString texto = kBranco + sql + kBranco;
    const Delimitadores delim(texto);
    QString resultado;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        const bool aspas = delim.emAspas[static_cast<std::size_t>(inicio)];
        qsizetype fim = inicio;
        while (fim < texto.size() && delim.emAspas[static_cast<std::size_t>(fim)] == aspas)
            ++fim;
        const QString trecho = texto.mid(inicio, fim - inicio);
        resultado += aspas ? trecho : ReduzBrancos(trecho);
        inicio = fim;
    }
    return resultado;
}

// Position of the first occurrence of palavra outside delimiters; -1 when none.
qsizetype PrimeiraFora(const QString& maiusculo, const Delimitadores& delim, const QString& palavra) {
    qsizetype pos = maiusculo.indexOf(palavra);
    while (pos >= 0 && !delim.Fora(pos))
        pos = maiusculo.indexOf(palavra, pos + 4);
    return pos;
}

QString SemPrefixoTop(QString selecao) {
    if (!Maiusculas(selecao).startsWith(QStringLiteral("TOP "))) return selecao;
    selecao = SemBrancosIniciais(selecao.mid(4));
    if (NumeroInicial(selecao) > 0) {
        const qsizetype branco = selecao.indexOf(kBranco);
        selecao = branco < 0 ? QString() : SemBrancosIniciais(selecao.mid(branco));
    }
    if (Maiusculas(selecao).startsWith(QStringLiteral("PERCENT ")))
        selecao = SemBrancosIniciais(selecao.mid(8));
    return selecao;
}

// "TOP n" or "TOP n PERCENT" of the SELECT list of sql; empty when it has none.
QString PrefixoTop(const QString& sql) {
    const QString selecao = ExtraiClausula(sql, ClausulaSelect);
    const QString maiusculo = Maiusculas(selecao);
    if (!maiusculo.startsWith(QStringLiteral("TOP ")) && !maiusculo.startsWith(QStringLiteral("PERCENT ")))
        return {};
    const QStringList palavras = selecao.split(kBranco, Qt::SkipEmptyParts);
    if (palavras.size() < 2) return {};
    QString prefixo = palavras[0] + kBranco + palavras[1];
    if (palavras.size() > 2 && Maiusculas(palavras[2]).startsWith(QStringLiteral("PERCENT")))
        prefixo += QStringLiteral(" PERCENT");
    return prefixo;
}

bool CaracterDePalavra(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 47 && u <= 57) || (u >= 65 && u <= 112);
}

// Index in maiusculo (the text in upper case between blanks) of the next accepted occurrence of
// palavra (upper case) at or after de; -1 when none.
qsizetype ProximaPalavra(const QString& maiusculo, const Delimitadores& delim, const QString& palavra,
                         qsizetype de, bool foraColchetes) {
    const bool testaDepois = !palavra.endsWith(QLatin1Char(','));
    const bool testaAntes = !palavra.startsWith(QLatin1Char(','));
    for (qsizetype i = maiusculo.indexOf(palavra, de); i >= 0; i = maiusculo.indexOf(palavra, i + 1)) {
        const qsizetype depois = i + palavra.size();
        if (testaDepois && depois < maiusculo.size() && CaracterDePalavra(maiusculo.at(depois))) continue;
        if (testaAntes && i > 0 && CaracterDePalavra(maiusculo.at(i - 1))) continue;
        if (foraColchetes) {
            const QString antes = maiusculo.left(i);
            const QString resto = maiusculo.mid(depois);
            if (antes.count(QLatin1Char('[')) != antes.count(QLatin1Char(']')) ||
                resto.count(QLatin1Char('[')) != resto.count(QLatin1Char(']')) ||
                delim.emAspas[static_cast<std::size_t>(i)])
                continue;
        }
        return i;
    }
    return -1;
}

// An alias of the SELECT list and the expression it stands for.
struct Apelido {
    QString nome;
    QString expressao;
};

// "alias = expr": the alias before the first "=", without parentheses and with balanced brackets.
Apelido ApelidoPorIgual(const QString& item) {
    const qsizetype igual = item.indexOf(QLatin1Char('='));
    if (igual < 0) return {};
    const QString nome = item.left(igual).trimmed();
    if (nome.contains(QLatin1Char('(')) || nome.contains(QLatin1Char(')')) || !Equilibrado(nome)) return {};
    return {nome, item.mid(igual + 1).trimmed()};
}

// "expr AS alias": the alias after the last " AS " whose text after it balances.
Apelido ApelidoPorAs(const QString& item) {
    const QString maiusculo = Maiusculas(item);
    for (qsizetype as = maiusculo.lastIndexOf(QStringLiteral(" AS ")); as >= 0;
         as = as == 0 ? -1 : maiusculo.lastIndexOf(QStringLiteral(" AS "), as - 1)) {
        const QString nome = item.mid(as + 4);
        if (Equilibrado(nome)) return {nome.trimmed(), item.left(as).trimmed()};
    }
    return {};
}

QStringList ItensDaSelecao(QString lista) {
    QStringList itens;
    while (lista.size() > 1) {
        QString item = ExtraiToken(lista, QStringLiteral(","));
        while (!Equilibrado(item) && !lista.isEmpty())
            item += QLatin1Char(',') + ExtraiToken(lista, QStringLiteral(","));
        itens.append(item);
    }
    return itens;
}

// The expression being rewritten, each character marked with the aliases whose replacement produced
// it. An alias is not replaced where its own replacement put it: "V.NOME AS NOME" would otherwise turn
// NOME into V.NOME, V.V.NOME, ... for ever, and a pair of aliases that name each other likewise.
// Counting passes would end the walk too, but with a wrong expression.
class ExpressaoMarcada {
public:
    explicit ExpressaoMarcada(const QString& texto) : texto_(texto), marcas_(texto.size()) {}

    const QString& Texto() const { return texto_; }

    bool Troca(const Apelido& apelido) {
        if (apelido.nome.isEmpty()) return false;
        const QString maiusculo = QStringLiteral(" ") + Maiusculas(texto_) + kBranco;
        const QString palavra = Maiusculas(apelido.nome);
        const Delimitadores delim(maiusculo);
        for (qsizetype i = ProximaPalavra(maiusculo, delim, palavra, 0, true); i >= 0;
             i = ProximaPalavra(maiusculo, delim, palavra, i + 1, true)) {
            const qsizetype pos = i - 1; // the leading blank
            QSet<QString> marca = MarcasDe(pos, palavra.size());
            if (marca.contains(palavra)) continue;
            marca.insert(palavra);
            texto_.replace(pos, palavra.size(), apelido.expressao);
            marcas_.remove(pos, palavra.size());
            marcas_.insert(pos, apelido.expressao.size(), marca);
            return true;
        }
        return false;
    }

    void Substitui(const QString& novo) {
        const QSet<QString> marca = MarcasDe(0, texto_.size());
        texto_ = novo;
        marcas_ = QList<QSet<QString>>(novo.size(), marca);
    }

private:
    QSet<QString> MarcasDe(qsizetype pos, qsizetype tamanho) const {
        QSet<QString> todas;
        for (qsizetype i = pos; i < pos + tamanho && i < marcas_.size(); ++i)
            todas.unite(marcas_[i]);
        return todas;
    }

    QString texto_;
    QList<QSet<QString>> marcas_;
};

// A field selected without alias under its qualified name ("V.NOME") whose last part is the whole
// expression ("NOME"); comparing the whole last part keeps "CODIGO" from matching "V.CODIGO_V".
bool QualificaCampo(const QString& item, const QString& expressao) {
    const QString campo = item.trimmed();
    if (expressao.isEmpty() || !campo.endsWith(expressao)) return false;
    const qsizetype antes = campo.size() - expressao.size() - 1;
    return antes >= 0 && campo.at(antes) == QLatin1Char('.');
}

// Replacements of one call at most; the marks end the walk long before.
constexpr int kMaxTrocas = 10000;

} // namespace

QString ExtraiClausula(const QString& sql, int clausula, bool semTop) {
    if (clausula < 0 || clausula >= static_cast<int>(gClausulasSQL.size())) return {};
    const QString trabalho = TextoDeTrabalho(sql);
    const QString maiusculo = Maiusculas(trabalho);
    const Delimitadores delim(maiusculo);
    const QString& palavra = gClausulasSQL[static_cast<std::size_t>(clausula)];
    const qsizetype pos = PrimeiraFora(maiusculo, delim, palavra);
    if (pos < 0) return clausula == ClausulaFrom ? sql : QString();
    const qsizetype inicio = pos + palavra.size();
    qsizetype fim = trabalho.size();
    for (const QString& outra : gClausulasSQL) {
        // The next keyword may share its leading blank with the trailing blank of this one.
        const qsizetype q = PrimeiraFora(maiusculo, delim, outra);
        if (q >= inicio - 1 && q < fim) fim = q;
    }
    const QString texto = trabalho.mid(inicio, qMax<qsizetype>(0, fim - inicio)).trimmed();
    return semTop && clausula == ClausulaSelect ? SemPrefixoTop(texto) : texto;
}

QString TrocaClausula(const QString& sql, int clausula, const QString& novoTexto) {
    const QString novo = novoTexto.trimmed();
    const QString prefixo = PrefixoTop(sql);
    QString resultado;
    for (int i = 0; i < static_cast<int>(gClausulasSQL.size()); ++i) {
        const QString texto = i == clausula ? novo : ExtraiClausula(sql, i, true);
        if (!texto.isEmpty()) resultado += gClausulasSQL[static_cast<std::size_t>(i)].mid(1) + texto + kCrLf;
    }
    if (clausula != ClausulaSelect && !prefixo.isEmpty()) {
        const QString selecao = Maiusculas(ExtraiClausula(resultado, ClausulaSelect));
        if (!selecao.startsWith(QStringLiteral("TOP")) && !selecao.startsWith(QStringLiteral("PERCENT")))
            resultado = TrocaClausula(resultado, ClausulaSelect,
                                      prefixo + kBranco + ExtraiClausula(resultado, ClausulaSelect, true));
    }
    return AparaBrancos(resultado);
}

QString ColchetaNome(const QString& nome, bool nomeInteiro) {
    if (nome.startsWith(QLatin1Char('[')) || nome.endsWith(QLatin1Char(']'))) return nome;
    const bool especial = nome.contains(kBranco) || nome.contains(QLatin1Char('/')) ||
                          nome.contains(QLatin1Char('-')) || nome.contains(QLatin1Char('~'));
    const bool ponto = nome.contains(QLatin1Char('.'));
    if (!especial && (!ponto || !nomeInteiro)) return nome;
    if (!ponto || nomeInteiro) return QLatin1Char('[') + nome + QLatin1Char(']');
    const qsizetype p = nome.indexOf(QLatin1Char('.'));
    return ColchetaNome(nome.left(p), false) + QLatin1Char('.') + ColchetaNome(nome.mid(p + 1), false);
}

int PosicaoPalavra(const QString& texto, const QString& palavra, bool foraColchetes) {
    if (palavra.isEmpty()) return 0;
    const QString maiusculo = kBranco + Maiusculas(texto) + kBranco;
    const qsizetype i =
        ProximaPalavra(maiusculo, Delimitadores(maiusculo), Maiusculas(palavra), 0, foraColchetes);
    // maiusculo begins with a blank, so its 0-based index is the 1-based position in texto.
    return i < 0 ? 0 : static_cast<int>(i);
}

QString TrocaApelidos(const QString& expressao, const QString& sql) {
    const QStringList itens = ItensDaSelecao(ExtraiClausula(sql, ClausulaSelect, true));
    ExpressaoMarcada expr(expressao);
    bool trocou = true;
    for (int trocas = 0; trocou && trocas < kMaxTrocas; ++trocas) {
        trocou = false;
        for (const QString& item : itens) {
            const Apelido igual = ApelidoPorIgual(item);
            const Apelido as = ApelidoPorAs(item);
            if (expr.Troca(igual) || expr.Troca(as)) {
                trocou = true;
                break;
            }
            if (igual.nome.isEmpty() && as.nome.isEmpty() && QualificaCampo(item, expr.Texto()))
                expr.Substitui(item.trimmed());
        }
    }
    return expr.Texto();
}

} // namespace zov::core
