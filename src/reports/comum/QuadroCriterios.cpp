/*
 * Gives criteria windows their grid access and named captions.
 */
#include "reports/comum/QuadroCriterios.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zov::reports {

// The cast is unchecked: quadro must already hold a QGridLayout.
QGridLayout* GradeCriterios(QGroupBox* quadro) {
    return static_cast<QGridLayout*>(quadro->layout());
}

QLabel* RotuloCriterio(QWidget* pai, const QString& nome, const QString& texto) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    return rotulo;
}

} // namespace zov::reports
