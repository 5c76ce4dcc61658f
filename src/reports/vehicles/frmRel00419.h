#pragma once

#include "output/TelaRelatorioBase.h"

class QCheckBox;

namespace zov::shell {
class FormataCampos;
}

namespace zov::reports {

class CorpoOrdemServico;

// "Ordem de Serviços": the document of one service order, by its number ("No. da Ordem", typed as
// stored: "0001/2026") in txtCp(4), with the items' values and the total when "Com Valores >>" is
// checked. The service-order window's print button opens it with the order shown, OK focused.
// The window has no filter: its one criterion is the order.
class frmRel00419 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00419(QWidget* parent = nullptr);

    CorpoOrdemServico& CorpoOrdem();

    shell::FormataCampos* txtNumero = nullptr; // txtCp(4) "No. da Ordem"
    QCheckBox* Check1 = nullptr;               // "Com Valores >>"

protected:
    void CopiaCriterios() override;
};

// The order number as the box shows it, without the blanks and the bar its mask leaves when
// nothing or only part was typed.
QString NumeroDaOrdem(const QString& texto);

} // namespace zov::reports
