#pragma once

#include "output/TelaRelatorioBase.h"

namespace zov::reports {

// "Contratos Cadastrados": the contracts as cards, all of them or those of the user's filter in the
// user's order (the filter button). Graphic print only.
class frmRel00384 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00384(QWidget* parent = nullptr);

protected:
    bool FiltroComTitulo() const override { return true; }
};

} // namespace zov::reports
