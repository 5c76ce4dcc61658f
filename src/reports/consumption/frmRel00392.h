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
    CorpoConsumoAcumulado& ConsumoAcumulado();

    QLineEdit* txtMes = nullptr;       // txtCp(5) "Até o Mês", refused when it holds no month 1 to 12
    CampoCodigo* secretaria = nullptr; // txtCp(4)
};

} // namespace zov::reports
