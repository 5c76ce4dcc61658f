/*
 * Sets up the services requisition screen and passes its number and layout to the body, forcing
 * two per sheet for a partial number.
 */
#include "reports/trips/frmRel00347.h"

#include "reports/trips/RequisicaoDesenhada.h"

#include <QCheckBox>

namespace zov::reports {

frmRel00347::frmRel00347(QWidget* parent)
    : TelaRequisicaoNumero(347, 19530, QStringLiteral("Requisição de Serviços"),
                           std::make_unique<RequisicaoDesenhada>(RequisicaoDeServicos()),
                           QStringLiteral("[Numero servico]"), parent) {
    Carrega();
}

RequisicaoDesenhada& frmRel00347::CorpoServicos() {
    return static_cast<RequisicaoDesenhada&>(Corpo());
}

void frmRel00347::CopiaCriterios() {
    // Marked before the base copies the criteria, so that the base finds the box already set; a
    // full number leaves it as it was.
    if (RequisicaoDesenhada::NumeroParcial(vgNumero))
        Check1->setChecked(true);
    TelaRequisicaoNumero::CopiaCriterios();
}

void frmRel00347::PassaNumero(const QString& numero, bool duasPorFolha) {
    CorpoServicos().vgNumero = numero;
    CorpoServicos().duasPorFolha = duasPorFolha;
}

} // namespace zov::reports
