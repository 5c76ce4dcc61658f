#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/comum/CamposCriterio.h"

#include <QDate>
#include <QString>

#include <memory>

class QLabel;

namespace zov::reports {

// The criteria window of a report on one vehicle over a period: the period (the final date offered
// at the end of the initial date's month), the vehicle by code with its list (F4 or the button) and
// its description, each required, checked in that order before any query.
class TelaVeiculoNoPeriodo : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    // corpo keeps the criteria: it is a CriterioVeiculoNoPeriodo.
    TelaVeiculoNoPeriodo(long numero, int textoBase, const QString& titulo,
                         std::unique_ptr<output::CorpoConsulta> corpo, QWidget* parent);

    QString Executar(int vgOq) override;

    QDate DataInicial, DataFinal;
    QString VeiculoEscolhido;
    CampoCriterio txtInicial;  // txtCp(5) "Período Inicial"
    CampoCriterio txtFinal;    // txtCp(6) "Período Final"
    CampoCriterio txtVeiculo;  // txtCp(7) "Selecione um veículo"
    QLabel* labVeiculo = nullptr;

protected:
    bool UsaTrel() const override { return true; }
    void CopiaCriterios() override;
};

} // namespace zov::reports
