/*
 * Holds the global number separators; DefineSepDecimal sets both together, so they never come out
 * equal.
 */
#include "core/base/Separadores.h"

namespace zov::core {

QString gSepDecimal = QStringLiteral(",");
QString gSepMilhar = QStringLiteral(".");

void DefineSepDecimal(const QString& decimal) {
    gSepDecimal = decimal;
    gSepMilhar = decimal == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
}

} // namespace zov::core
