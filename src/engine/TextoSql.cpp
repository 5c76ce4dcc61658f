/*
 * Builds pieces of SQL text from values and looks at how a statement begins. The two functions
 * that examine a statement share one scan for the bounds of its first word, so they agree on where
 * it lies.
 */
#include "engine/TextoSql.h"

#include "engine/DbError.h"

#include <QStringList>

#include <utility>

namespace zov::engine {

QString Aspas(const QString& texto) {
    QString r = texto;
    r.replace(u'\'', QStringLiteral("''"));
    return u'\'' + r + u'\'';
}

QString LiteralData(const QDate& d) {
    if (!d.isValid()) throw DbError(Erro::ConversaoDeTipo, QStringLiteral("Data inválida."));
    return u'#' + d.toString(QStringLiteral("MM/dd/yyyy")) + u'#';
}

QString LiteralNumero(const zov::Decimal& v) {
    QString r = v.format(4, u'.');
    // The decimal point stops the stripping, which keeps the zeros of the whole part: "10.0000"
    // becomes "10." and then "10".
    while (r.endsWith(u'0'))
        r.chop(1);
    if (r.endsWith(u'.')) r.chop(1);
    return r;
}

// One pass over the source, so added brackets are not escaped again: "a[1*" gives "a[[]1[*]".
// Quotes stay as they are; Aspas doubles them.
QString EscapaCuringa(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            r += u'[' + QString(c) + u']';
        else
            r += c;
    }
    return r;
}

namespace {

// Where the statement's first word starts and ends (after blanks and opening parentheses).
std::pair<qsizetype, qsizetype> LimitesDaPrimeiraPalavra(const QString& sql) {
    qsizetype inicio = 0;
    while (inicio < sql.size() && (sql[inicio].isSpace() || sql[inicio] == u'('))
        ++inicio;
    qsizetype fim = inicio;
    while (fim < sql.size() && sql[fim].isLetter())
        ++fim;
    // Both ends are equal when no letter follows, which gives an empty word.
    return {inicio, fim};
}

} // namespace

QString PrimeiraPalavra(const QString& sql) {
    const auto [inicio, fim] = LimitesDaPrimeiraPalavra(sql);
    return sql.mid(inicio, fim - inicio);
}

bool TemFormaDeInstrucao(const QString& fonte) {
    static const QStringList kVerbos = {QStringLiteral("SELECT"), QStringLiteral("INSERT"),
                                        QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                        QStringLiteral("TRANSFORM"), QStringLiteral("PARAMETERS")};
    const auto [inicio, fim] = LimitesDaPrimeiraPalavra(fonte);
    // The bound is tested before fonte[fim] is read, so a bare "SELECT" is refused.
    return fim < fonte.size() && (fonte[fim].isSpace() || fonte[fim] == u'*') &&
           kVerbos.contains(fonte.mid(inicio, fim - inicio), Qt::CaseInsensitive);
}

} // namespace zov::engine
