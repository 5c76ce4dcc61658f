#pragma once

#include "reports/consumption/TelaVeiculoPeriodo.h"

class QCheckBox;

namespace zov::reports {

class CorpoControleVeiculo;

// "Controle Individual de Veículo": the control sheet of one vehicle for a period (initial date
// txtCp(4), vehicle txtCp(5), final date txtCp(6)), with the route of each fill-up (Check1) and
// without the consumption column (Check2).
class frmRel00350 : public TelaVeiculoPeriodo {
    Q_OBJECT
public:
    explicit frmRel00350(QWidget* parent = nullptr);
    CorpoControleVeiculo& Controle();

    QCheckBox* Check1 = nullptr; // "Imprimir com Percurso Percorrido"
    QCheckBox* Check2 = nullptr; // "Sem Consumo Médio"

protected:
    bool UsaTrel() const override { return true; }
    void CopiaCriterios() override;
};

} // namespace zov::reports
