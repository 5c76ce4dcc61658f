#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The readable form of a query that the query builder shows (clause labels, field captions and
// function names in the user's language) and the way back from readable field names to SQL.
// They change text only.
namespace zov::shell {

// The readable name of a field: the table without brackets, "->" and the field's caption.
QString NomeLegivel(const QString& tabela, const QString& campo);

// The readable form of a whole query: one line per clause that has content, each beginning with
// its label.
QString TraduzCriterio(const QString& sql);

// The readable form of one clause's content (0 SELECT ... 5 ORDER BY) or of one expression.
QString TraduzClausula(const QString& texto, int clausula);

// A table of the builder's database and the names of its fields.
struct TabelaDoBanco {
    QString nome;
    QStringList campos;
};

// texto with every readable field name of the tables turned back into its SQL expression.
QString ConverteTitulosCampos(const QString& texto, const QList<TabelaDoBanco>& tabelas);

// The readable name of the function at position j of gFuncoesSQL, and the words for AND and OR.
QString NomeFuncao(int posicao);
QString PalavraE();
QString PalavraOu();

// The SQL expression of a table's field: each name bracketed where the engine needs it.
QString ExpressaoCampo(const QString& tabela, const QString& campo);

} // namespace zov::shell
