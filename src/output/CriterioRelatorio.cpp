/*
 * Builds the titled grid frame that holds a report window's criteria, and focuses a refused field
 * before handing back the message to show.
 */
#include "output/CriterioRelatorio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QWidget>

namespace zov::output {

QString RecusaCriterio::Recusa() const {
    if (campo)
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
