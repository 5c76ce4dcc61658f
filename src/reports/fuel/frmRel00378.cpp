/*
 * Sets up the report window for contracts about to end: one whole-number criterion is tied to the
 * report body's vgDias, the text print option is withdrawn, and Carrega finishes the setup.
 */
#include "reports/fuel/frmRel00378.h"

#include "reports/comum/KitCriterios.h"
#include "reports/fuel/CorpoContratosVencer.h"

#include <QPushButton>
#include <QRadioButton>

namespace zov::reports {

frmRel00378::frmRel00378(QWidget* parent)
    : TelaRelatorioBase(378, 23570, QStringLiteral("Contratos à vencer"), std::make_unique<CorpoContratosVencer>(),
                        parent) {
    output::DefinicaoCriterios criterios{.titulo = QString(), .logotipo = false};
    // The criterion holds a pointer to vgDias inside the body, so the body must outlive it. The
    // base constructor has already received the body, which is why Contratos() can be used here.
    Acrescenta<CriterioInteiro>(
        criterios, CriterioInteiro::Def{.indice = 5,
                                       .rotulo = {QStringLiteral("Label(5)"), 23595, "Dias a Vencer"},
                                       .minimo = 0,
                                       .maximo = 99,
                                       .vazio = 0,
                                       .mensagem = QStringLiteral("Dias a Vencer: informe um número de 0 a 99, ou deixe "
                                                                  "vazio para os contratos que vencem hoje ou já venceram."),
                                       .numeroEm = &Contratos().vgDias});
    DefineCriterios(std::move(criterios));
    // Graphic print only.
    opcFrame3Cp[1]->hide();
    opcFrame3Cp[1]->setEnabled(false);
    Carrega();
}

CorpoContratosVencer& frmRel00378::Contratos() {
    // The cast holds because the constructor passes a CorpoContratosVencer as the body; change
    // both together.
    return static_cast<CorpoContratosVencer&>(Corpo());
}

} // namespace zov::reports
