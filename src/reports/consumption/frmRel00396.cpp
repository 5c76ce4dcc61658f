#include "reports/consumption/frmRel00396.h"

#include "reports/consumption/CorpoLubrificantes.h"

namespace zov::reports {

frmRel00396::frmRel00396(QWidget* parent)
    : TelaVeiculoPeriodo(396, 26430, QStringLiteral("Consumo de Lubrificantes por Veículo"),
                         std::make_unique<CorpoLubrificantes>(), {4, 5, 6}, QStringLiteral("É necessário selecionar o veículo!"),
                         0, parent) {
    Carrega();
}

CorpoLubrificantes& frmRel00396::Lubrificantes() {
    return static_cast<CorpoLubrificantes&>(Corpo());
}

void frmRel00396::CopiaCriterios() {
    CorpoLubrificantes& c = Lubrificantes();
    c.vgVeiculo = Veiculo();
    c.vgInicio = Inicio();
    c.vgFim = Fim();
}

} // namespace zov::reports
