#pragma once

#include "output/TelaRelatorioBase.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace zov::reports {

class CampoCodigo;
class CriterioListaCombustiveis;
class CorpoConsumoGeral;

// "Consumo Geral Combustível e Lubrificante": the fuels and lubricants of each secretariat (or the one
// typed in txtCp(4)) in a period, optionally limited to the fuels ticked in List1 and to fuels only
// (Check1). The window has no filter button: its only criteria are these.
class frmRel00400 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00400(QWidget* parent = nullptr);
    CorpoConsumoGeral& ConsumoGeral();

    CampoCodigo* secretaria = nullptr; // txtCp(4)
    QLineEdit* txtInicio = nullptr;    // txtCp(5)
    QLineEdit* txtFim = nullptr;       // txtCp(6)
    QListWidget* List1 = nullptr;      // fuels of kind "1 - COMBUSTÍVEL", "<code> - <name>", checkable
    QCheckBox* Check1 = nullptr;       // "Somente Combustível"

protected:
    void CopiaCriterios() override;

private:
    CriterioListaCombustiveis* m_combustiveis = nullptr;
};

} // namespace zov::reports
