/*
 * Admits a typed month only as six ASCII digits, the length anoMes relies on to split it: "032024"
 * becomes "2024" + "03".
 */
#include "audit_export/arquivos/MesEnvio.h"

namespace zov::audit_export {

std::optional<MesEnvio> MesEnvio::DoDigitado(const QString& mmyyyy) {
    if (mmyyyy.size() != 6)
        return std::nullopt;
    for (const QChar c : mmyyyy)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return MesEnvio(mmyyyy);
}

QString MesEnvio::anoMes() const {
    return m_digitado.right(4) + m_digitado.left(2);
}

} // namespace zov::audit_export
