#include "shell/entrada/CondicaoFiltro.h"

#include "core/base/Condicoes.h"
#include "core/base/SqlTexto.h"
#include "engine/Decimal.h"
#include "engine/TextoSql.h"

#include <QDateTime>
#include <QStringList>

namespace zov::shell {

namespace {

// The piece of one box; empty when the box takes no part.
// A number as the engine writes it in a text: "." for decimals, no trailing zeros.
QString NumeroComoTexto(const Decimal& v) {
    QString t = v.format(Decimal::kCasas, u'.');
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

QString Peca(const CaixaFiltro& c, const QString& expressao, bool numeroPorInicio) {
    switch (c.tipo) {
    case 0:
    case 4:
        return expressao + QStringLiteral(" LIKE ") + engine::Aspas(engine::EscapaCuringa(c.texto) + u'*');
    case 1:
    case 3: {
        const auto v = c.valor.value<Decimal>();
        if (v == Decimal()) return {};
        if (numeroPorInicio)
            return expressao + QStringLiteral(" LIKE ") + engine::Aspas(NumeroComoTexto(v) + u'*');
        return expressao + QStringLiteral(" = ") + engine::LiteralNumero(v);
    }
    case 2: {
        const QDate d = c.valor.typeId() == QMetaType::QDateTime ? c.valor.toDateTime().date() : c.valor.toDate();
        if (!d.isValid()) return {};
        return expressao + QStringLiteral(" = ") + engine::LiteralData(d);
    }
    case 5:
        return expressao + (c.texto.trimmed() != QStringLiteral("0") ? QStringLiteral(" <> 0") : QStringLiteral(" = 0"));
    default:
        return {};
    }
}

} // namespace

QString CondicaoFiltro(const QString& original, const QList<CaixaFiltro>& caixas, const QString& sql,
                       bool numeroPorInicio) {
    QStringList pecas;
    for (const CaixaFiltro& c : caixas) {
        if (c.texto.isEmpty()) continue;
        const QString expressao = core::TrocaApelidos(core::ColchetaNome(c.campo, true), sql);
        const QString peca = Peca(c, expressao, numeroPorInicio);
        if (!peca.isEmpty()) pecas << peca;
    }
    // The boxes' pieces are plain comparisons; the grid's own condition may hold an OR.
    return core::JuntaCondicoes(original, pecas.join(QStringLiteral(" And ")));
}

} // namespace zov::shell
