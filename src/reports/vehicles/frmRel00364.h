#pragma once

#include "output/TelaRelatorioBase.h"

namespace zov::reports {

// "Ficha de Cadastro de Veículo": the blank vehicle record sheet, two forms on one Letter page. It
// takes no criteria; a filter chosen with the filter button is kept with the window's settings
// but changes nothing on the sheet.
class frmRel00364 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00364(QWidget* parent = nullptr);
};

} // namespace zov::reports
