#include "engine/TextoSql.h"

#include "engine/DbError.h"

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
    while (r.endsWith(u'0'))
        r.chop(1);
    if (r.endsWith(u'.')) r.chop(1);
    return r;
}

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

} // namespace zov::engine
