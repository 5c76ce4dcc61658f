/*
 * Opens the record sheet's window on its body and loads it, with no criteria declared in between.
 */
#include "reports/vehicles/frmRel00364.h"

#include "reports/vehicles/CorpoFichaVeiculo.h"

namespace zov::reports {

frmRel00364::frmRel00364(QWidget* parent)
    : TelaRelatorioBase(364, 22040, QStringLiteral("Ficha de Cadastro de Veículo"), std::make_unique<CorpoFichaVeiculo>(),
                        parent) {
    Carrega();
}

} // namespace zov::reports
