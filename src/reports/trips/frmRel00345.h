#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/trips/CamposCriterio.h"

class QCheckBox;

namespace zov::reports {

class CorpoRequisicaoPecas;

// "Reposição de Peças": the requisition of a parts replacement, or those of a day or a month, one
// per page or two per sheet. The parts replacement window's print button opens it with the
// posting's number, aimed at the printer.
class frmRel00345 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00345(QWidget* parent = nullptr);

    QString Executar(int vgOq) override;
    CorpoRequisicaoPecas& CorpoPecas();

    QString vgNumero;                 // the criterion as typed (txtCp(5))
    CampoCriterio txtNumero;          // txtCp(5) "Nº da Requisição"
    QCheckBox* Check1 = nullptr;      // "Duas Requisições por Folha"

protected:
    void CopiaCriterios() override;
};

} // namespace zov::reports
