/*
 * Sets up the criteria of the general consumption report by vehicle: a period, a vehicle code and
 * a check box for the vehicle type. The period and the vehicle are bound by address to fields of
 * the report body, which the base window holds. Check1 sits outside the criteria definition, so
 * the constructor places it in the panel itself and CopiaCriterios passes its state on.
 */
#include "reports/consumption/frmRel00351.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/consumption/CorpoConsumoVeiculo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zov::reports {

frmRel00351::frmRel00351(QWidget* parent)
    : TelaRelatorioBase(351, 20560, QStringLiteral("Consumo Geral por Veículo"), std::make_unique<CorpoConsumoVeiculo>(),
                        parent) {
    CorpoConsumoVeiculo& c = ConsumoVeiculo();
    output::DefinicaoCriterios criterios{.titulo = TextoDoRecurso(20585, "Informe os Dados"),
                                         .posicao = output::PosicaoCriterios::AbaixoDosBotoes};
    // With ofereceFimDoMes, an initial date of 10/02/2024 leads to 29/02/2024 being offered as the
    // final one.
    auto* periodo = Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.rotuloInicio = {QStringLiteral("Label(5)"), 20588, "Período Inicial"},
                                        .rotuloFim = {QStringLiteral("Label(6)"), 20589, "Período Final"},
                                        .mensagens = {QStringLiteral("É necessário informar um Período Inicial!"),
                                                      QStringLiteral("É necessário informar o Período Final correto!")},
                                        .ofereceFimDoMes = true,
                                        .inicioEm = &c.vgInicio,
                                        .fimEm = &c.vgFim});
    auto* criterioVeiculo = Acrescenta<CriterioCodigo>(
        criterios, CriterioCodigo::Def{.cadastro = Cadastro::Veiculo,
                                       .indice = 7,
                                       .rotulo = {QStringLiteral("Label(7)"), 20591, "Selecione um Veículo"},
                                       .codigoEm = &c.vgVeiculo});
    DefineCriterios(std::move(criterios));
    veiculo = criterioVeiculo->campo;
    txtInicio = periodo->txtInicio;
    txtFim = periodo->txtFim;
    // Below the frame, in the panel.
    Check1 = new QCheckBox(QStringLiteral("Com Tipo de Veículo"), Painel);
    Check1->setObjectName(QStringLiteral("Check1"));
    // The panel's layout must be a grid, as the cast does not check it.
    auto* grade = static_cast<QGridLayout*>(Painel->layout());
    // rowCount() is one past the last row index: with 4 rows, 0 to 3, the box goes to row 4,
    // across three columns.
    grade->addWidget(Check1, grade->rowCount(), 0, 1, 3);
    Carrega();
}

CorpoConsumoVeiculo& frmRel00351::ConsumoVeiculo() {
    return static_cast<CorpoConsumoVeiculo&>(Corpo());
}

void frmRel00351::CopiaCriterios() {
    ConsumoVeiculo().vgComTipo = Check1->isChecked();
}

} // namespace zov::reports
