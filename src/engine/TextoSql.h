#pragma once

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

namespace zov::engine {

// The one way to write a value into SQL text of the system's dialect, for the few places that
// must build text (filters a user puts together, criteria kept in settings). Everywhere else
// values go as Parametros.

// 'texto' with every ' doubled; line breaks and every other character kept as they are.
QString Aspas(const QString& texto);
// #mm/dd/yyyy#, the dialect's date literal. Throws DbError 3421 for an invalid date.
QString LiteralData(const QDate& d);
// 123.45: '.' as decimal separator, no thousands separator, no trailing zeros.
QString LiteralNumero(const zov::Decimal& v);
// The first word of a statement, after blanks and opening parentheses ("SELECT" of " (SELECT a").
QString PrimeiraPalavra(const QString& sql);
// True when `fonte` has the shape of a statement: a statement's verb, then a blank or "*".
bool TemFormaDeInstrucao(const QString& fonte);
// A Like pattern that matches `texto` literally: * ? # [ become [*] [?] [#] [[].
QString EscapaCuringa(const QString& texto);

} // namespace zov::engine
