#pragma once

#include "reports/trips/TelaRequisicaoNumero.h"

namespace zov::reports {

class RequisicaoDesenhada;

// "Reposição de Peças": the requisition of a parts replacement, or those of a day or a month, one
// per page or two per sheet. The parts replacement window's print button opens it with the
// posting's number, aimed at the printer.
class frmRel00345 : public TelaRequisicaoNumero {
    Q_OBJECT
public:
    explicit frmRel00345(QWidget* parent = nullptr);

    RequisicaoDesenhada& CorpoPecas();

protected:
    void PassaNumero(const QString& numero, bool duasPorFolha) override;
};

} // namespace zov::reports
