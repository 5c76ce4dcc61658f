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
    botConfImp->setToolTip(TextoDoRecurso(24540, "Configurar a impressora"));
    botFiltra->setToolTip(TextoDoRecurso(24541, "Filtrar os contratos"));
    botOk->setToolTip(TextoDoRecurso(24542, "Emitir o relatório"));
    botCancela->setToolTip(TextoDoRecurso(24543, "Fechar a janela"));
    // The cards are drawn in graphic print only: "Texto" stays, disabled.
    opcFrame3Cp[1]->setEnabled(false);
    Carrega();
}

} // namespace zov::reports
