#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/trips/CamposCriterio.h"

class QCheckBox;

namespace zov::reports {

class CorpoRequisicaoServicos;

// "Requisição de Serviços": the requisition of an other-services posting, one per page or two per
// sheet, or those of a day or a month, always two per sheet. The other-services window's print
// button opens it with the posting's number, aimed at the printer.
class frmRel00347 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00347(QWidget* parent = nullptr);

    QString Executar(int vgOq) override;
    CorpoRequisicaoServicos& CorpoServicos();

    QString vgNumero;                 // the criterion as typed (txtCp(5))
    CampoCriterio txtNumero;          // txtCp(5) "Nº da Requisição"
    QCheckBox* Check1 = nullptr;      // "Duas Requisições por Folha"

protected:
    bool UsaTrel() const override { return true; }
    // A month or a day marks "Duas Requisições por Folha", which stays marked until the user clears it.
    void CopiaCriterios() override;
};

} // namespace zov::reports
