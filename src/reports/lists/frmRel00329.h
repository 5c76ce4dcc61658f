#pragma once

#include "output/TelaRelatorioBase.h"

class QCheckBox;
class QComboBox;

namespace zov::reports {

class CorpoVeiculos;

// "Relação de Veículos" (screen 329): the vehicles list, chosen by secretariat (Cbo), kind of
// vehicle (WTIPO) and active flag (XATIVO, required), optionally with each vehicle's notes
// (Check1). The page body is CorpoVeiculos; the user's filter and order are kept and shown but do
// not choose the rows. With the entity's Trel at 1 the window starts on the printer in text mode.
class frmRel00329 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00329(QWidget* parent = nullptr);

    QComboBox* Cbo = nullptr;
    QComboBox* WTIPO = nullptr;
    QComboBox* XATIVO = nullptr;
    QCheckBox* Check1 = nullptr;

protected:
    bool UsaTrel() const override { return true; }
    void CopiaCriterios() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The criteria: the three lists (XATIVO required: "Favor informar ATIVO = SIM ou NÃO") and the
    // notes' box.
    void DefineListas();
    CorpoVeiculos& Veiculos();
};

} // namespace zov::reports
