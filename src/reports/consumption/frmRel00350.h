#pragma once

#include "output/TelaRelatorioBase.h"

class QCheckBox;
class QLineEdit;

namespace zov::reports {

class CampoCodigo;
class CorpoControleVeiculo;

// "Controle Individual de Veículo": the control sheet of one vehicle for a period (initial date
// txtCp(4), vehicle txtCp(5), final date txtCp(6)), with the route of each fill-up (Check1) and
// without the consumption column (Check2). No user filter: the vehicle and the period are the
// whole criterion.
class frmRel00350 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00350(QWidget* parent = nullptr);
    CorpoControleVeiculo& Controle();

    CampoCodigo* veiculo = nullptr; // txtCp(5)
    QLineEdit* txtInicio = nullptr; // txtCp(4)
    QLineEdit* txtFim = nullptr;    // txtCp(6)
    QCheckBox* Check1 = nullptr;    // "Imprimir com Percurso Percorrido"
    QCheckBox* Check2 = nullptr;    // "Sem Consumo Médio"

protected:
    bool UsaTrel() const override { return true; }
    void CopiaCriterios() override;
};

} // namespace zov::reports
