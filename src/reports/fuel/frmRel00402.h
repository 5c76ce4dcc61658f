#pragma once

#include "output/TelaRelatorioBase.h"

class QLineEdit;
class QRadioButton;

namespace zov::reports {

class CampoCodigo;
class CriterioOpcoes;
class CorpoAbastecimentoContrato;

// "Abastecimentos por Contrato": the fill-up items of one contract in a period, grouped by fuel, in
// the detailed or the summary layout. Graphic print only.
// OK checks, in this order: a contract, a whole valid initial date, a whole valid final date not
// before it.
class frmRel00402 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00402(QWidget* parent = nullptr);
    CorpoAbastecimentoContrato& Abastecimentos();

    CampoCodigo* contrato = nullptr; // txtCp(4)
    QLineEdit* txtInicio = nullptr;  // txtCp(5)
    QLineEdit* txtFim = nullptr;     // txtCp(6)
    QRadioButton* Option1 = nullptr; // "Detalhado"
    QRadioButton* Option2 = nullptr; // "Resumido"

protected:
    void CopiaCriterios() override;

private:
    CriterioOpcoes* m_opcoes = nullptr;
};

} // namespace zov::reports
