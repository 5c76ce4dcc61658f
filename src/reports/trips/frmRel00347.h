#pragma once

#include "reports/trips/TelaRequisicaoNumero.h"

namespace zov::reports {

class RequisicaoDesenhada;

// "Requisição de Serviços": the requisition of an other-services posting, one per page or two per
// sheet, or those of a day or a month, always two per sheet. The other-services window's print
// button opens it with the posting's number, aimed at the printer.
class frmRel00347 : public TelaRequisicaoNumero {
    Q_OBJECT
public:
    explicit frmRel00347(QWidget* parent = nullptr);

    RequisicaoDesenhada& CorpoServicos();

protected:
    bool UsaTrel() const override { return true; }
    // A month or a day marks "Duas Requisições por Folha", which stays marked until the user clears it.
    void CopiaCriterios() override;
    void PassaNumero(const QString& numero, bool duasPorFolha) override;
};

} // namespace zov::reports
