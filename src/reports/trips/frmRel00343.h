#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/comum/CamposCriterio.h"

class QRadioButton;

namespace zov::reports {

class RequisicaoDesenhada;

// "Requisição de Abastecimento": the fuel and lubricant requisition of a fill-up ("Individual": by
// number, a month or a day, one per sheet) or of the fill-ups of a period ("Período": two per
// sheet). The fill-up window's print button opens it with the fill-up's number, aimed at the
// printer; a number written into the window always prints by number, whatever selection it showed.
class frmRel00343 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00343(QWidget* parent = nullptr);

    RequisicaoDesenhada& CorpoAbastecimento();

    QRadioButton* Option1 = nullptr; // "Individual"
    QRadioButton* Option2 = nullptr; // "Período"
    CampoCriterio txtNumero;         // txtCp(5) "Nº do Abastecimento"
    CampoCriterio Data1;             // "Período Inicial"
    CampoCriterio Data2;             // "Período Final"

protected:
    bool UsaTrel() const override { return true; }
    void CopiaCriterios() override;

private:
    void DefineCriteriosDoAbastecimento();
    void Individual();
    void Periodo();
};

} // namespace zov::reports
