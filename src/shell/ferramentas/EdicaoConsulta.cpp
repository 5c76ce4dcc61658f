#include "shell/ferramentas/EdicaoConsulta.h"

#include "core/sessao/Sessao.h"
#include "engine/Decimal.h"
#include "engine/TextoSql.h"

namespace zov::shell::edicao {

namespace {

// The value of a filter (not a join) as the field's kind writes it; o may become Is / Is Not.
QString ValorDoFiltro(const Condicao& c, QString& o) {
    const QString& t = c.texto;
    const bool doItem = c.daLista && !c.expressaoDaLista.isEmpty();
    const bool vazio = t.isEmpty() || t.toUpper() == c.textoVazio.toUpper();
    // A typed value always travels quoted by the engine's helper, whatever its field.
    if (c.letra == QLatin1String("C") || c.letra == QLatin1String("M"))
        return vazio ? QStringLiteral("''") : doItem ? c.expressaoDaLista : engine::Aspas(t);
    if (c.letra == QLatin1String("D")) {
        const QString m = t.toUpper();
        if (vazio) {
            o = o == QLatin1String("=") ? QStringLiteral("Is") : QStringLiteral("Is Not");
            return QStringLiteral("Null");
        }
        if (m == QLatin1String("DATE") || m == QLatin1String("DATE()") || m == c.textoHoje.toUpper())
            return QStringLiteral("Date()");
        if (doItem)
            return c.letraDaLista == QLatin1String("D") ? c.expressaoDaLista
                                                          : QStringLiteral("CDate(") + c.expressaoDaLista + u')';
        return QStringLiteral("CDate(") + engine::Aspas(t) + u')';
    }
    if (doItem) return c.expressaoDaLista;
    // "1,5" and "1.5" are both one and a half: a point is the decimal separator when no comma is typed.
    const QString n = t.trimmed();
    const std::optional<Decimal> d = n.contains(u',') ? Decimal::parse(n) : Decimal::parse(n, u'.', u'\x01');
    return d ? engine::LiteralNumero(*d) : engine::Aspas(t);
}

} // namespace

std::optional<QString> AcrescentaCondicao(const QString& where, const Condicao& c) {
    if (c.campo.isEmpty() || c.texto.isEmpty()) return std::nullopt;
    QString o = c.operador;
    QString v;
    if (c.ligacao) {
        if (!c.daLista) return std::nullopt;
        v = c.expressaoDaLista;
        o = QStringLiteral("=");
    } else {
        v = ValorDoFiltro(c, o);
    }
    QString w = where;
    QString conector;
    if (w.isEmpty())
        conector = QStringLiteral("(");
    else if (c.ligacao || !c.ou)
        conector = QStringLiteral(" AND (");
    else if (w.endsWith(u')')) {
        w.chop(1);
        conector = QStringLiteral(" OR ");
    } else {
        conector = QStringLiteral(" OR (");
    }
    if (o.trimmed().toUpper() == QLatin1String("LIKE")) v.replace(u'%', u'*');
    return w + conector + c.campo + u' ' + o + u' ' + v + u')';
}

QString ColunaCalculada(int f, const QString& x) {
    if (f <= 0) return x;
    return core::gFuncoesSQL[size_t(f - 1)] + u'(' + x +
           (f == 5   ? QStringLiteral(", 'yyyy/mm')")
            : f == 4 ? QStringLiteral(", 'dd/mm/yyyy')")
                     : QStringLiteral(")"));
}

} // namespace zov::shell::edicao
