/*
 * Supplies the vehicle-and-period screen with the parts-per-vehicle body.
 */
#include "reports/trips/frmRel00359.h"

#include "reports/trips/CorpoPecasPorVeiculo.h"

namespace zov::reports {

frmRel00359::frmRel00359(QWidget* parent)
    : TelaVeiculoNoPeriodo(359, 21300, QStringLiteral("Reposição de Peças por Veículo"), std::make_unique<CorpoPecasPorVeiculo>(), parent) {}

// Valid only while the constructor builds a CorpoPecasPorVeiculo.
CorpoPecasPorVeiculo& frmRel00359::CorpoPecas() {
    return static_cast<CorpoPecasPorVeiculo&>(Corpo());
}

} // namespace zov::reports
