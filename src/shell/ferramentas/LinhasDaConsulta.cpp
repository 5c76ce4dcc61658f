/*
 * Serves a result grid straight from the rows its record set keeps. Rele records the row count,
 * and until it is called again the other methods take that count as their limit, whatever record
 * set m_registros returns; it must therefore be called after the window changes record set, and
 * before the first call the grid is empty. ValoresMaisLargos goes through a whole column to find
 * the values that need the most width.
 */
#include "shell/ferramentas/LinhasDaConsulta.h"

#include "engine/Decimal.h"
#include "engine/Recordset.h"

#include <optional>

namespace zov::shell {

namespace {

// A value's number, when it is one.
std::optional<double> Numero(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toDouble();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return v.toDouble();
    // Texts, dates and booleans end here, even a text made of digits.
    default:
        return std::nullopt;
    }
}

} // namespace

LinhasDaConsulta::LinhasDaConsulta(std::function<engine::Recordset*()> registros)
    : m_registros(std::move(registros)) {}

// The row count is the one taken at the last read: the grid's model is told of no other.
QVariant LinhasDaConsulta::Valor(int linha, int coluna) const {
    const engine::Recordset* rs = m_registros();
    if (!rs || linha < 0 || linha >= m_linhas) return {};
    return rs->ValorGuardado(linha, coluna);
}

QByteArray LinhasDaConsulta::Marca(int linha) const {
    const engine::Recordset* rs = m_registros();
    if (!rs || linha < 0 || linha >= m_linhas) return {};
    return rs->MarcaGuardada(linha);
}

int LinhasDaConsulta::LinhaDaMarca(const QByteArray& marca) const {
    engine::Recordset* rs = m_registros();
    if (!rs) return -1;
    const int linha = rs->LinhaGuardadaDaMarca(marca);
    // A row beyond the count of the last Rele is not in the grid yet, so it counts as not found.
    return linha < m_linhas ? linha : -1;
}

void LinhasDaConsulta::Rele() {
    const engine::Recordset* rs = m_registros();
    m_linhas = rs ? rs->LinhasGuardadas() : 0;
}

LinhasDaConsulta::MaisLargos LinhasDaConsulta::ValoresMaisLargos(int coluna) const {
    MaisLargos r;
    const engine::Recordset* rs = m_registros();
    if (!rs) return r;
    std::optional<double> maior, menor;
    // Starting at -1 lets even an empty text be taken; of texts equally long the first stays.
    qsizetype maisLongo = -1;
    for (int i = 0; i < m_linhas; ++i) {
        const QVariant v = rs->ValorGuardado(i, coluna);
        if (!v.isValid() || v.isNull()) continue;
        if (const std::optional<double> n = Numero(v)) {
            // For -1200, 5 and 30, maior ends as 30 and menor as -1200. A single number fills
            // both.
            if (!maior || *n > *maior) maior = *n, r.maior = v;
            if (!menor || *n < *menor) menor = *n, r.menor = v;
        } else if (v.typeId() == QMetaType::QString) {
            if (v.toString().size() > maisLongo) maisLongo = v.toString().size(), r.maior = v;
        } else if (!r.maior.isValid()) {
            r.maior = v; // a date, a yes/no: every one as wide as the others
        }
    }
    return r;
}

} // namespace zov::shell
