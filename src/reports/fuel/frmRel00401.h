#pragma once

#include "reports/fuel/TelaCriteriosProprios.h"

class QLineEdit;

namespace zov::reports {

class CampoCodigo;
class CorpoAbastecimentoSecretaria;

// "Abastecimento por Secretaria": the fill-up items of one secretariat in a period, optionally of one
// fuel (a fuel or a flex fuel) and of one contract.
class frmRel00401 : public TelaCriteriosProprios {
    Q_OBJECT
public:
    explicit frmRel00401(QWidget* parent = nullptr);
    // Checks before any query, the first failure returned with its field focused: a secretariat, a
    // whole valid initial date, a whole valid final date not before it ("Campo  ilegal!" each); then
    // the base's checks. The fuel and the contract may stay empty.
    QString Executar(int vgOq) override;
    CorpoAbastecimentoSecretaria& Abastecimentos();

    CampoCodigo* secretaria = nullptr;  // txtCp(4)
    QLineEdit* txtInicio = nullptr;     // txtCp(5)
    QLineEdit* txtFim = nullptr;        // txtCp(6)
    CampoCodigo* combustivel = nullptr; // txtCp(7)
    CampoCodigo* contrato = nullptr;    // txtCp(8)

protected:
    void CopiaCriterios() override;
};

} // namespace zov::reports
