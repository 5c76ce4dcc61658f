#pragma once

#include "reports/consumption/TelaVeiculoPeriodo.h"

namespace zov::reports {

class CorpoLubrificantes;

// "Consumo de Lubrificantes por Veículo": the lubricants of one vehicle (txtCp(4)) in a period
// (txtCp(5) to txtCp(6)).
class frmRel00396 : public TelaVeiculoPeriodo {
    Q_OBJECT
public:
    explicit frmRel00396(QWidget* parent = nullptr);
    CorpoLubrificantes& Lubrificantes();

protected:
    void CopiaCriterios() override;
};

} // namespace zov::reports
