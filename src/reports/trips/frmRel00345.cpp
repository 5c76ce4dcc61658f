/*
 * Sets up the parts requisition screen, naming the number column to search, and passes the base's
 * answers to the body.
 */
#include "reports/trips/frmRel00345.h"

#include "reports/trips/RequisicaoDesenhada.h"

namespace zov::reports {

frmRel00345::frmRel00345(QWidget* parent)
    : TelaRequisicaoNumero(345, 19210, QStringLiteral("Reposição de Peças"),
                           std::make_unique<RequisicaoDesenhada>(RequisicaoDePecas()),
                           QStringLiteral("[Numero reposicao]"), parent) {
    Carrega();
}

RequisicaoDesenhada& frmRel00345::CorpoPecas() {
    return static_cast<RequisicaoDesenhada&>(Corpo());
}

// Both values are written on each call, so a previous two-per-sheet choice does not linger.
void frmRel00345::PassaNumero(const QString& numero, bool duasPorFolha) {
    CorpoPecas().vgNumero = numero;
    CorpoPecas().duasPorFolha = duasPorFolha;
}

} // namespace zov::reports
