/*
 * Keeps the query as one text and cuts a clause out of it each time one is asked for, so there is
 * no parsed copy to keep in step. Troca is the one method here that rewrites the text. NoSelect,
 * SelectSem and SemItem split a clause with Itens and leave m_sql unchanged; the last two return
 * new content, which takes effect once it is handed to Troca.
 */
#include "shell/ferramentas/ConsultaTrabalho.h"

#include "core/base/SqlTexto.h"

namespace zov::shell {

QString ConsultaTrabalho::Clausula(int i) const {
    if (i == core::ClausulaFrom && !m_sql.toUpper().contains(QStringLiteral("FROM "))) return {};
    return core::ExtraiClausula(m_sql, i, i == core::ClausulaSelect);
}

void ConsultaTrabalho::Troca(int codigo, const QString& texto, const QString& topo) {
    static const char* const chaves[] = {"SELECT", "FROM", "WHERE", "GROUP BY", "HAVING", "ORDER BY"};
    QString sql;
    // The other clauses are still read from m_sql in this loop, so the result grows in a local and
    // is stored at the end. Clausula drops the TOP part, so topo must be given again even when
    // another clause changes, or the limit is lost.
    for (int i = 0; i <= core::ClausulaOrderBy; ++i) {
        QString conteudo = i == codigo ? texto.trimmed() : Clausula(i);
        if (conteudo.isEmpty()) continue;
        if (i == core::ClausulaSelect && !topo.isEmpty()) conteudo = topo + u' ' + conteudo;
        sql += QLatin1String(chaves[i]) + u' ' + conteudo + QStringLiteral("\r\n");
    }
    m_sql = sql;
}

bool ConsultaTrabalho::NoSelect(const QString& expressao) const {
    for (const QString& item : Itens(Clausula(core::ClausulaSelect)))
        if (SemTitulo(item).compare(expressao, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString ConsultaTrabalho::SelectSem(const QString& expressao) const {
    QStringList itens = Itens(Clausula(core::ClausulaSelect));
    for (qsizetype i = 0; i < itens.size(); ++i)
        if (SemTitulo(itens[i]).compare(expressao, Qt::CaseInsensitive) == 0) {
            itens.removeAt(i);
            break;
        }
    return itens.join(QStringLiteral(", "));
}

std::optional<QString> ConsultaTrabalho::SemItem(int clausula, const QString& item) const {
    if (item.isEmpty()) return std::nullopt;
    QStringList itens = Itens(Clausula(clausula));
    const qsizetype antes = itens.size();
    itens.removeIf([&](const QString& i) {
        return i.compare(item, Qt::CaseInsensitive) == 0 ||
               i.compare(item + QStringLiteral(" DESC"), Qt::CaseInsensitive) == 0;
    });
    // Tells "nothing removed" apart from "the last item removed", which gives an empty text.
    if (itens.size() == antes) return std::nullopt;
    return itens.join(QStringLiteral(", "));
}

QStringList ConsultaTrabalho::Itens(const QString& conteudo) {
    QStringList itens;
    int nivel = 0;
    bool aspas = false;
    QString atual;
    for (QChar c : conteudo) {
        // A doubled quote inside a literal flips the flag twice and so leaves it unchanged. "A,
        // IIF(B, 1, 2), 'x,y'" gives three items.
        if (c == u'\'')
            aspas = !aspas;
        else if (!aspas && (c == u'(' || c == u'['))
            ++nivel;
        else if (!aspas && (c == u')' || c == u']'))
            --nivel;
        if (c == u',' && nivel == 0 && !aspas) {
            itens << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    // An empty last item is dropped, but one between commas stays: "A,,B" gives three items, "A,"
    // gives one.
    if (!atual.trimmed().isEmpty()) itens << atual.trimmed();
    return itens;
}

QString ConsultaTrabalho::SemTitulo(const QString& item) {
    int nivel = 0;
    qsizetype corte = -1;
    for (qsizetype i = 0; i < item.size(); ++i) {
        if (item[i] == u'(' || item[i] == u'[')
            ++nivel;
        else if (item[i] == u')' || item[i] == u']')
            --nivel;
        else if (nivel == 0 && item.mid(i, 4).compare(QLatin1String(" AS "), Qt::CaseInsensitive) == 0)
            corte = i;
    }
    return corte < 0 ? item.trimmed() : item.left(corte).trimmed();
}

bool ConsultaTrabalho::Contem(const QString& texto, const QString& palavra) {
    return core::PosicaoPalavra(texto, palavra, false) > 0;
}

} // namespace zov::shell
