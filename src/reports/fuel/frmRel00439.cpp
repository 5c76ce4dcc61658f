/*
 * Builds the window of report 439 around a single criterion, a vehicle code handed over from
 * outside. The code goes into the report body, and a query turns it into the plate and description
 * that name the vehicle. The base already holds the body when the criteria are built, so the
 * address of its field can be taken there.
 */
#include "reports/fuel/frmRel00439.h"

#include "reports/comum/KitCriterios.h"
#include "reports/fuel/CorpoConsultaPlaca.h"

namespace zov::reports {

frmRel00439::frmRel00439(QWidget* parent)
    : TelaRelatorioBase(439, 32110, QStringLiteral("Imprimir Consulta por Placa"),
                        std::make_unique<CorpoConsultaPlaca>(), parent) {
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Veículo"), .logotipo = false};
    // The vehicle code fills the query's one placeholder; kSemVeiculo is the text for when there
    // is no code.
    Acrescenta<CriterioCodigoEntregue>(
        criterios,
        CriterioCodigoEntregue::Def{.indice = 5,
                                    .nomeDescricao = QStringLiteral("labVeiculo"),
                                    .sqlDescricao =
                                        QStringLiteral("SELECT Placa, Descricao_v FROM Veiculo WHERE Codigo_v = ?"),
                                    .semCodigo = kSemVeiculo,
                                    .codigoEm = &CorpoPlaca().veiculo});
    DefineCriterios(std::move(criterios));
    Carrega();
}

CorpoConsultaPlaca& frmRel00439::CorpoPlaca() {
    return static_cast<CorpoConsultaPlaca&>(Corpo());
}

} // namespace zov::reports
