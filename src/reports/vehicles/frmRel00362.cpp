/*
 * Joins the vehicle-and-period criteria window to the body that prints the services.
 */
#include "reports/vehicles/frmRel00362.h"

#include "reports/vehicles/CorpoServicosVeiculo.h"

namespace zov::reports {

frmRel00362::frmRel00362(QWidget* parent)
    : TelaVeiculoNoPeriodo(362, 21670, QStringLiteral("Relação de Serviços por Veículo"), std::make_unique<CorpoServicosVeiculo>(), parent) {}

// The cast holds because the constructor always supplies a CorpoServicosVeiculo.
CorpoServicosVeiculo& frmRel00362::CorpoServicos() {
    return static_cast<CorpoServicosVeiculo&>(Corpo());
}

} // namespace zov::reports
