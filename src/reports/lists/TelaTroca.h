#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/lists/CorpoTroca.h"

namespace zov::reports {

// The window of the oil-change and of the tyre-change report: the report-screen base with one
// criterion in the row of the filter's box, the secretariat in txtCp(4) (a code typed, or chosen
// from the list that F4 or the button bottxtCampo4 drops, its name in labFdo4; empty for every
// secretariat), and no filter button. The destination starts at "Vídeo" and the print type at
// "Gráfico" whatever the entity's Trel.
class TelaTroca : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit TelaTroca(const DefinicaoTroca& definicao, QWidget* parent = nullptr);

    CorpoTroca& CorpoDaTroca() { return static_cast<CorpoTroca&>(Corpo()); }
};

// "Relatório de Troca de Óleo".
class frmRel00434 : public TelaTroca {
    Q_OBJECT
public:
    explicit frmRel00434(QWidget* parent = nullptr) : TelaTroca(TrocaOleo(), parent) {}
};

// "Relatório de Troca de Pneu" (a report window, whatever its class name says).
class frmFrm437 : public TelaTroca {
    Q_OBJECT
public:
    explicit frmFrm437(QWidget* parent = nullptr) : TelaTroca(TrocaPneu(), parent) {}
};

} // namespace zov::reports
