/*
 * Turns a posting date into a refusal message, empty when accepted, and for a refusal also takes
 * the cursor back to the box.
 */
#include "postings/base/DataLancamento.h"

#include "postings/base/Exercicio.h"

#include <QLineEdit>

namespace zov::lancamentos {

QString RecusaDataLancamento(const QDate& dia) {
    // Tested first because an invalid QDate has year 0, which would bring up the working-year
    // message instead.
    if (!dia.isValid()) return kTextoDataInvalida;
    return Checa_Ano(QString::number(dia.year())) ? QString() : kTextoAnoIncompativel;
}

bool AceitaDataLancamento(const QDate& dia, QLineEdit& caixa, const std::function<void(const QString&)>& mostra) {
    const QString recusa = RecusaDataLancamento(dia);
    if (recusa.isEmpty()) return true;
    if (mostra) mostra(recusa);
    caixa.setFocus();
    caixa.selectAll();
    return false;
}

} // namespace zov::lancamentos
