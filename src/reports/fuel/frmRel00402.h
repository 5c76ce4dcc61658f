#pragma once

#include "output/TelaRelatorioBase.h"

namespace zov::reports {

class CriterioOpcoes;
class CorpoAbastecimentoContrato;

// "Abastecimentos por Contrato": the fill-up items of one contract (txtCp(4)) in a period (txtCp(5),
// txtCp(6)), grouped by fuel, in the detailed (Option1) or the summary (Option2) layout. Graphic
// print only.
// OK checks, in this order: a contract, a whole valid initial date, a whole valid final date not
// before it.
class frmRel00402 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00402(QWidget* parent = nullptr);
    CorpoAbastecimentoContrato& Abastecimentos();

protected:
    void CopiaCriterios() override;

private:
    CriterioOpcoes* m_opcoes = nullptr; // "Detalhado", "Resumido"
};

} // namespace zov::reports
