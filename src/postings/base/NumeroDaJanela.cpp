/*
 * Holds one posting's drawn number and reuses it while its "MM.DD." prefix fits the date.
 */
#include "postings/base/NumeroDaJanela.h"

namespace zov::lancamentos {

QString NumeroDaJanela::NumeroPara(const QDate& data) {
    if (!m_numero.isEmpty() && m_numero.startsWith(ChaveDia(data) + u'.')) return m_numero;
    // If the draw throws, the earlier number is kept.
    m_numero = GeraNumeroLancamento(m_contador, data);
    return m_numero;
}

} // namespace zov::lancamentos
