/*
 * Builds the SQL that keeps a header and its item rows in step, from the names held in the struct.
 * Names enter the text through ColchetaNome, while values travel only as ? parameters. One list of
 * key values serves both tables, so chave and chaveItens must follow the same order.
 */
#include "postings/manutencao/ItensCabecalho.h"

#include "core/base/SqlTexto.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"

namespace zov::lancamentos {

namespace {

// Two fields a and b give two "= ?" tests joined by AND; campos must not be empty, or the caller's
// WHERE would have no condition.
QString Condicao(const QStringList& campos) {
    QStringList partes;
    for (const QString& c : campos) partes << core::ColchetaNome(c, true) + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

} // namespace

void ItensCabecalho::SomaAoTotal(engine::Database& banco, const QVariantList& valores, Decimal delta) const {
    const QString total = core::ColchetaNome(campoTotal, true);
    // The delta goes first because its ? stands in SET, ahead of those of the WHERE.
    QVariantList parametros{QVariant::fromValue(delta)};
    parametros += valores;
    banco.Execute(QStringLiteral("UPDATE ") + core::ColchetaNome(tabela, true) + QStringLiteral(" SET ") + total +
                      QStringLiteral(" = Nz(") + total + QStringLiteral(", 0) + ? WHERE ") + Condicao(chave),
                  parametros);
}

void ItensCabecalho::ExcluiItens(engine::Database& banco, const QVariantList& valores) const {
    banco.Execute(QStringLiteral("DELETE FROM ") + core::ColchetaNome(tabelaItens, true) + QStringLiteral(" WHERE ") +
                      Condicao(chaveItens),
                  valores);
}

Decimal ItensCabecalho::SomaItens(engine::Database& banco, const QVariantList& valores,
                                  const QString& campoValor) const {
    auto rs = banco.OpenRecordset(QStringLiteral("SELECT ") + core::ColchetaNome(campoValor, true) +
                                      QStringLiteral(" FROM ") + core::ColchetaNome(tabelaItens, true) +
                                      QStringLiteral(" WHERE ") + Condicao(chaveItens),
                                  valores);
    // Starts at zero, which is the answer when no item matches; null values are skipped, so 10.50,
    // null and 4.25 give 14.75.
    Decimal soma;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant v = rs->Fields(0).Value();
        if (!v.isNull()) soma += v.value<Decimal>();
    }
    return soma;
}

} // namespace zov::lancamentos
