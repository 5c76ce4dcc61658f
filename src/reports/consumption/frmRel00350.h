#pragma once

#include "output/TelaRelatorioBase.h"

class QCheckBox;

namespace zov::reports {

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

protected:
    bool UsaTrel() const override { return true; }
    void CopiaCriterios() override;

private:
    QCheckBox* m_percurso = nullptr;   // Check1: "Imprimir com Percurso Percorrido"
    QCheckBox* m_semConsumo = nullptr; // Check2: "Sem Consumo Médio"
};

} // namespace zov::reports
