#pragma once

#include "output/TelaRelatorioBase.h"

namespace zov::reports {

class CorpoContratosVencer;

// "Contratos à vencer": the contracts that end within the days typed ("Dias a Vencer", txtCp(5):
// empty for 0, else a whole number from 0 to 99), those already ended included, under the user's
// filter and order over the contracts. Graphic print only.
class frmRel00378 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00378(QWidget* parent = nullptr);
    CorpoContratosVencer& Contratos();
};

} // namespace zov::reports
