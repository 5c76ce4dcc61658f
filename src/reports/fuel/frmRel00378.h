#pragma once

#include "output/TelaRelatorioBase.h"

class QLineEdit;

namespace zov::reports {

class CorpoContratosVencer;

// "Contratos à vencer": the contracts that end within the days typed ("Dias a Vencer"), those already
// ended included, under the user's filter and order over the contracts. Graphic print only.
class frmRel00378 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00378(QWidget* parent = nullptr);
    // Checks before any query: the days empty (0) or a whole number from 0 to 99, else the message
    // with the focus on the field; then the base's checks.
    QString Executar(int vgOq) override;
    CorpoContratosVencer& Contratos();
    // The days typed: empty counts as 0; -1 when the text is not a number from 0 to 99.
    int Dias() const;

    QLineEdit* txtDias = nullptr; // txtCp(5)

protected:
    void CopiaCriterios() override;
};

} // namespace zov::reports
