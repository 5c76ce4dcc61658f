#include "output/CriterioRelatorio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QWidget>

namespace zov::output {

QString RecusaCriterio::Recusa() const {
    // A box the window keeps hidden (a code handed over by another window) is not the user's to
    // mend: the focus stays where the user left it.
    if (campo && campo->isVisibleTo(campo->window()))
        campo->setFocus();
    return mensagem;
}

QGroupBox* QuadroCriterios(QWidget* pai, const QString& titulo) {
    auto* quadro = new QGroupBox(titulo, pai);
    quadro->setObjectName(QStringLiteral("Frame(4)"));
    new QGridLayout(quadro);
    return quadro;
}

} // namespace zov::output
