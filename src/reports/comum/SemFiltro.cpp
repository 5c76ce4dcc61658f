/*
 * Takes the filter controls out of a report window by hiding and renaming them.
 */
#include "reports/comum/SemFiltro.h"

#include "output/TelaRelatorioBase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zov::reports {

void SemFiltro(output::TelaRelatorioBase& tela) {
    tela.botFiltra->hide();
    tela.txtCriterio->hide();
    // Hiding alone would not free the name: findChild returns hidden widgets too.
    tela.txtCriterio->setObjectName(QStringLiteral("txtCriterio"));
    if (auto* rotulo = tela.findChild<QLabel*>(QStringLiteral("Label(4)"))) {
        rotulo->hide();
        rotulo->setObjectName(QStringLiteral("LabelCriterio"));
    }
}

} // namespace zov::reports
