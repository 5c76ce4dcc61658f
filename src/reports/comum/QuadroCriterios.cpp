#include "reports/comum/QuadroCriterios.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zov::reports {

QGroupBox* QuadroCriterios(QWidget* pai, const QString& titulo) {
    auto* quadro = new QGroupBox(titulo, pai);
    quadro->setObjectName(QStringLiteral("Frame(4)"));
    new QGridLayout(quadro);
    return quadro;
}

QGridLayout* GradeCriterios(QGroupBox* quadro) {
    return static_cast<QGridLayout*>(quadro->layout());
}

QLabel* RotuloCriterio(QWidget* pai, const QString& nome, const QString& texto) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    return rotulo;
}

} // namespace zov::reports
