#pragma once

#include "output/TelaRelatorioBase.h"

class QLineEdit;

namespace zov::reports {

class CampoCodigo;
class CorpoConsumoAcumulado;

// "Demonstrativo de Consumo Acumulado": the litres of fuel per vehicle and month from January up
// to the month typed, of every secretariat or of one. No filter: the month and the secretariat are
// the whole criterion.
class frmRel00392 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00392(QWidget* parent = nullptr);
    QString Executar(int vgOq) override;
    CorpoConsumoAcumulado& ConsumoAcumulado();

    QLineEdit* txtMes = nullptr;       // txtCp(5) "Até o Mês"
    CampoCodigo* secretaria = nullptr; // txtCp(4)

protected:
    void CopiaCriterios() override;
};

} // namespace zov::reports
