#pragma once

#include "reports/trips/TelaVeiculoNoPeriodo.h"

namespace zov::reports {

class CorpoPecasPorVeiculo;

// "Reposição de Peças por Veículo": the parts replaced on one vehicle in a period, with each
// posting's total, discount and net value and the grand total.
class frmRel00359 : public TelaVeiculoNoPeriodo {
    Q_OBJECT
public:
    explicit frmRel00359(QWidget* parent = nullptr);

    CorpoPecasPorVeiculo& CorpoPecas();
};

} // namespace zov::reports
