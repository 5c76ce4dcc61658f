#pragma once

#include "output/TelaRelatorioBase.h"

class QLineEdit;

namespace zov::reports {

class CampoCodigo;
class CorpoLubrificantes;

// "Consumo de Lubrificantes por Veículo": the lubricants of one vehicle (txtCp(4)) in a period
// (txtCp(5) to txtCp(6)). No user filter: the vehicle and the period are the whole criterion.
class frmRel00396 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00396(QWidget* parent = nullptr);
    CorpoLubrificantes& Lubrificantes();

    CampoCodigo* veiculo = nullptr; // txtCp(4)
    QLineEdit* txtInicio = nullptr; // txtCp(5)
    QLineEdit* txtFim = nullptr;    // txtCp(6)
};

} // namespace zov::reports
