#pragma once

#include "reports/trips/TelaVeiculoNoPeriodo.h"

namespace zov::reports {

class CorpoServicosVeiculo;

// "Relação de Serviços por Veículo": the services of one vehicle in a period, each with its
// supplier, items and total, and the grand total.
class frmRel00362 : public TelaVeiculoNoPeriodo {
    Q_OBJECT
public:
    explicit frmRel00362(QWidget* parent = nullptr);

    CorpoServicosVeiculo& CorpoServicos();
};

} // namespace zov::reports
