#include "reports/consumption/frmRel00350.h"

#include "reports/consumption/CorpoControleVeiculo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace zov::reports {

frmRel00350::frmRel00350(QWidget* parent)
    : TelaVeiculoPeriodo(350, 20210, QStringLiteral("Controle Individual de Veículo"),
                         std::make_unique<CorpoControleVeiculo>(), {5, 4, 6}, QStringLiteral("É necessário informar o Veículo!"),
                         20233, parent) {
    Check1 = new QCheckBox(QStringLiteral("Imprimir com Percurso Percorrido"), quadro);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Marque aqui se deseja imprimir o percurso do abastecimento"));
    Check2 = new QCheckBox(QStringLiteral("Sem Consumo Médio"), quadro);
    Check2->setObjectName(QStringLiteral("Check2"));
    auto* g = static_cast<QGridLayout*>(quadro->layout());
    const int linha = g->rowCount();
    g->addWidget(Check1, linha, 0, 1, 3);
    g->addWidget(Check2, linha + 1, 0, 1, 3);
    QWidget::setTabOrder(txtFim, Check1);
    QWidget::setTabOrder(Check1, Check2);
    Carrega();
}

CorpoControleVeiculo& frmRel00350::Controle() {
    return static_cast<CorpoControleVeiculo&>(Corpo());
}

void frmRel00350::CopiaCriterios() {
    CorpoControleVeiculo& c = Controle();
    c.vgInicio = Inicio();
    c.vgFim = Fim();
    c.vgVeiculo = Veiculo();
    c.vgComPercurso = Check1->isChecked();
    c.vgSemConsumo = Check2->isChecked();
}

} // namespace zov::reports
