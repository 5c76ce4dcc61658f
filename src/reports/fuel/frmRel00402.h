#pragma once

#include "reports/fuel/TelaCriteriosProprios.h"

class QLineEdit;
class QRadioButton;

namespace zov::reports {

class CampoCodigo;
class CorpoAbastecimentoContrato;

// "Abastecimentos por Contrato": the fill-up items of one contract in a period, grouped by fuel, in
// the detailed or the summary layout. Graphic print only.
class frmRel00402 : public TelaCriteriosProprios {
    Q_OBJECT
public:
    explicit frmRel00402(QWidget* parent = nullptr);
    // Checks before any query, the first failure returned with its field focused: a contract, a whole
    // valid initial date, a whole valid final date not before it; then the base's checks.
    QString Executar(int vgOq) override;
    CorpoAbastecimentoContrato& Abastecimentos();

    CampoCodigo* contrato = nullptr; // txtCp(4)
    QLineEdit* txtInicio = nullptr;  // txtCp(5)
    QLineEdit* txtFim = nullptr;     // txtCp(6)
    QRadioButton* Option1 = nullptr; // "Detalhado"
    QRadioButton* Option2 = nullptr; // "Resumido"

protected:
    void CopiaCriterios() override;
};

} // namespace zov::reports
