/*
 * Tests a fill-up number first by its shape, outer spaces ignored, and then by the month and day
 * in it.
 */
#include "reports/fuel/ChecagemCriterios.h"

#include <QRegularExpression>

namespace zov::reports {

bool NumeroAbastecimentoCompleto(const QString& numero) {
    static const QRegularExpression inteiro(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.\\d\\d\\d$"));
    const QRegularExpressionMatch m = inteiro.match(numero.trimmed());
    if (!m.hasMatch())
        return false;
    const int mes = m.captured(1).toInt();
    const int dia = m.captured(2).toInt();
    // Month and day are checked separately: "02.31.001" passes, "13.01.001" does not.
    return mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31;
}

} // namespace zov::reports
