#include "reports/fuel/frmRel00384.h"

#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/fuel/CorpoContratos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zov::reports {

frmRel00384::frmRel00384(QWidget* parent)
    : TelaRelatorioBase(384, 24520, QStringLiteral("Contratos Cadastrados"), std::make_unique<CorpoContratos>(), parent) {
    EscondeLogotipo();
    // The cards are drawn in graphic print only: "Texto" stays, disabled.
    opcFrame3Cp[1]->setEnabled(false);
    Carrega();
}

} // namespace zov::reports
