#include "reports/trips/frmRel00345.h"

#include "reports/trips/CorpoRequisicaoPecas.h"

namespace zov::reports {

frmRel00345::frmRel00345(QWidget* parent)
    : TelaRequisicaoNumero(345, 19210, QStringLiteral("Reposição de Peças"), std::make_unique<CorpoRequisicaoPecas>(),
                           QStringLiteral("[Numero reposicao]"), parent) {
    Carrega();
}

CorpoRequisicaoPecas& frmRel00345::CorpoPecas() {
    return static_cast<CorpoRequisicaoPecas&>(Corpo());
}

void frmRel00345::DefineCriterios(const QString& numero, bool duasPorFolha) {
    CorpoPecas().vgNumero = numero;
    CorpoPecas().duasPorFolha = duasPorFolha;
}

} // namespace zov::reports
