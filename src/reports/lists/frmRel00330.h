#pragma once

#include "output/TelaRelatorioBase.h"

class QComboBox;

namespace zov::reports {

// "Relação de Motoristas" (screen 330): the drivers list, all of them or those of one kind of
// contract (CBO, chosen or typed). The page body is CorpoMotoristas; the user's filter and order
// are kept and shown but do not choose the rows. With the entity's Trel at 1 the window starts on
// the printer in text mode.
class frmRel00330 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00330(QWidget* parent = nullptr);

    QComboBox* CBO = nullptr;

protected:
    bool UsaTrel() const override { return true; }
    void CopiaCriterios() override;
};

} // namespace zov::reports
