#pragma once

#include "output/TelaRelatorioBase.h"

class QCheckBox;
class QLineEdit;

namespace zov::reports {

class CampoCodigo;
class CorpoConsumoVeiculo;

// "Consumo Geral por Veículo": fuel, fines, parts and services of one vehicle or of every vehicle
// in a period. Entering the final date offers the last day of the initial date's month.
class frmRel00351 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00351(QWidget* parent = nullptr);
    CorpoConsumoVeiculo& ConsumoVeiculo();

    QLineEdit* txtInicio = nullptr; // txtCp(5)
    QLineEdit* txtFim = nullptr;    // txtCp(6)
    CampoCodigo* veiculo = nullptr; // txtCp(7)
    QCheckBox* Check1 = nullptr;    // "Com Tipo de Veículo"

protected:
    void CopiaCriterios() override;
};

} // namespace zov::reports
