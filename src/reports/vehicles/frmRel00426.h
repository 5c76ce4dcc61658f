#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/comum/CamposCriterio.h"

namespace zov::reports {

class CampoCodigo;
class CorpoLicenciamento;

// "Relação de Licenciamento Mensal": the vehicles licensed in a payment month (March to December,
// chosen from the list, which keeps no other text), of one secretariat or all; its criteria are
// declared from the criteria kit.
class frmRel00426 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00426(QWidget* parent = nullptr);

    CorpoLicenciamento& CorpoLicenca();

    CampoCriterio txtMes;                 // txtCp(5) "Mês de Pagamento:"
    CampoCodigo* txtSecretaria = nullptr; // txtCp(6), its description in labFdo6
};

} // namespace zov::reports
