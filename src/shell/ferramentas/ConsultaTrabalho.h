#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zov::shell {

// The query being built in the query builder: up to six clauses in the fixed order SELECT, FROM,
// WHERE, GROUP BY, HAVING, ORDER BY, each written as its keyword in upper case, a blank, its content
// and CR LF; an empty clause is left out. The SELECT content may begin with a TOP part. Text only:
// nothing here asks the database.
class ConsultaTrabalho {
public:
    const QString& Texto() const { return m_sql; }
    // The text as read from the file or typed in free edit, kept as it is until the next Troca.
    void Define(const QString& sql) { m_sql = sql; }

    // The content of clause i (0 SELECT ... 5 ORDER BY) without its keyword: the SELECT content
    // without its TOP part; FROM empty when the text has no "FROM ".
    QString Clausula(int i) const;

    // Rebuilds the text with clause codigo's content replaced by texto (trimmed); codigo 6 replaces
    // none. topo ("TOP 10", "TOP 5 PERCENT" or empty) goes before a non-empty SELECT content.
    void Troca(int codigo, const QString& texto, const QString& topo);

    // Whether expressao is the expression of an item of the SELECT list (the part before its title).
    bool NoSelect(const QString& expressao) const;
    // The SELECT content without the first item whose expression is expressao.
    QString SelectSem(const QString& expressao) const;
    // The content of clausula without every item equal to item or to item followed by " DESC";
    // nothing when no such item is there.
    std::optional<QString> SemItem(int clausula, const QString& item) const;

    // The items of a clause's content: split at the commas outside brackets, parentheses and quotes,
    // each trimmed.
    static QStringList Itens(const QString& conteudo);
    // The expression of a SELECT item: the part before its last " AS " outside parentheses.
    static QString SemTitulo(const QString& item);
    // Whether texto holds palavra as a word (core::PosicaoPalavra).
    static bool Contem(const QString& texto, const QString& palavra);

private:
    QString m_sql;
};

} // namespace zov::shell
