/*
 * Asks for one vehicle and a period for the lubricant consumption report. A single criterion
 * covers the three values and is bound by address to fields of the report body, so there is
 * nothing left to copy by hand.
 */
#include "reports/consumption/frmRel00396.h"

#include "reports/comum/KitCriterios.h"
#include "reports/consumption/CorpoLubrificantes.h"

namespace zov::reports {

frmRel00396::frmRel00396(QWidget* parent)
    : TelaRelatorioBase(396, 26430, QStringLiteral("Consumo de Lubrificantes por Veículo"),
                        std::make_unique<CorpoLubrificantes>(), parent) {
    CorpoLubrificantes& c = Lubrificantes();
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Informe os Dados"), .filtroDoUsuario = false};
    // No field positions are given, so the defaults of Def apply. The returned pointer is dropped
    // because no member or tab order needs the fields afterwards.
    Acrescenta<CriterioVeiculoPeriodo>(
        criterios, CriterioVeiculoPeriodo::Def{.exigido = QStringLiteral("É necessário selecionar o veículo!"),
                                               .mensagens = {QStringLiteral("Informe o Período Inicial correto!"),
                                                             QStringLiteral("Informe o Período Final correto!")},
                                               .veiculoEm = &c.vgVeiculo,
                                               .inicioEm = &c.vgInicio,
                                               .fimEm = &c.vgFim});
    DefineCriterios(std::move(criterios));
    Carrega();
}

CorpoLubrificantes& frmRel00396::Lubrificantes() {
    return static_cast<CorpoLubrificantes&>(Corpo());
}

} // namespace zov::reports
