#pragma once

#include "output/TelaRelatorioBase.h"

namespace zov::reports {

class CorpoLubrificantes;

// "Consumo de Lubrificantes por Veículo": the lubricants of one vehicle (txtCp(4)) in a period
// (txtCp(5) to txtCp(6)). No user filter: the vehicle and the period are the whole criterion.
class frmRel00396 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00396(QWidget* parent = nullptr);
    CorpoLubrificantes& Lubrificantes();
};

} // namespace zov::reports
