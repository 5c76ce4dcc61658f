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
// its label. A quoted value shows as typed: 'D''Ávila' in the SQL reads 'D'Ávila'.
QString TraduzCriterio(const QString& sql);

// The readable form of one clause's content (0 SELECT ... 5 ORDER BY) or of one expression.
QString TraduzClausula(const QString& texto, int clausula);

// A table of the builder's database and the names of its fields.
struct TabelaDoBanco {
    QString nome;
    QStringList campos;
};

// A readable text's quoted values quoted as SQL, each by the engine's helper: an apostrophe
// followed by a letter or a digit is part of the value ('D'Ávila' becomes 'D''Ávila'); a value
// already quoted as SQL stays as it is. An apostrophe that opens no closed value stays as written.
QString AspasDoLegivel(const QString& texto);

// texto with every readable field name of the tables turned back into its SQL expression and its
// quoted values quoted as SQL (AspasDoLegivel).
QString ConverteTitulosCampos(const QString& texto, const QList<TabelaDoBanco>& tabelas);

// The readable name of the function at position j of gFuncoesSQL, and the words for AND and OR.
QString NomeFuncao(int posicao);
QString PalavraE();
QString PalavraOu();

// The SQL expression of a table's field: each name bracketed where the engine needs it.
QString ExpressaoCampo(const QString& tabela, const QString& campo);

} // namespace zov::shell
