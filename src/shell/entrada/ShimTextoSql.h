#pragma once

// TEMPORARY SHIM: the engine's quoting helper (engine/TextoSql.h) is arriving on the engine branch.
// These stand in for it with the same names and meaning; this file goes when it lands.

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

namespace zov::engine {

inline QString Aspas(const QString& texto) {
    QString dobrado = texto;
    dobrado.replace(u'\'', QStringLiteral("''"));
    return u'\'' + dobrado + u'\'';
}

inline QString LiteralData(const QDate& d) {
    return u'#' + d.toString(QStringLiteral("MM/dd/yyyy")) + u'#';
}

inline QString LiteralNumero(const zov::Decimal& v) {
    QString t = v.format(4, u'.');
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t;
}

inline QString EscapaCuringa(const QString& texto) {
    QString r;
    for (const QChar c : texto) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            r += u'[' + QString(c) + u']';
        else
            r += c;
    }
    return r;
}

} // namespace zov::engine
