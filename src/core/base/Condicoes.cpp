/*
 * Narrows an SQL text by taking out its WHERE condition, joining it with the filter and putting
 * the result back.
 */
#include "core/base/Condicoes.h"

#include "core/base/SqlTexto.h"

namespace zov::core {

QString JuntaCondicoes(const QString& condicao, const QString& filtro) {
    const QString a = condicao.trimmed();
    const QString b = filtro.trimmed();
    if (a.isEmpty() || a == b)
        return b;
    if (b.isEmpty())
        return a;
    // Without the parentheses, "a Or b" joined with "c" would mean "a Or (b And c)".
    return u'(' + a + QStringLiteral(") And (") + b + u')';
}

QString AplicaFiltro(const QString& sql, const QString& filtro) {
    if (filtro.trimmed().isEmpty())
        return sql;
    return TrocaClausula(sql, ClausulaWhere, JuntaCondicoes(ExtraiClausula(sql, ClausulaWhere), filtro));
}

} // namespace zov::core
