#include "reports/vehicles/CriteriosMultasPecas.h"

#include "output/TelaRelatorioBase.h"
#include "reports/consumption/CamposCriterio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zov::reports {

void LiberaCriterioBase(output::TelaRelatorioBase& tela) {
    tela.txtCriterio->setObjectName(QStringLiteral("txtCriterioBase"));
    tela.txtCriterio->hide();
    if (auto* rotulo = tela.findChild<QLabel*>(QStringLiteral("Label(4)"))) {
        rotulo->setObjectName(QStringLiteral("LabelCriterioBase"));
        rotulo->hide();
    }
    tela.botFiltra->hide();
}

QGroupBox* QuadroVeiculos(QWidget* pai, const QString& titulo) {
    auto* quadro = new QGroupBox(titulo, pai);
    quadro->setObjectName(QStringLiteral("Frame(4)"));
    new QGridLayout(quadro);
    return quadro;
}

QLabel* RotuloVeiculos(QWidget* pai, int indice, int recurso, const char* texto) {
    auto* l = new QLabel(TextoDoRecurso(recurso, texto), pai);
    l->setObjectName(QStringLiteral("Label(%1)").arg(indice));
    return l;
}

} // namespace zov::reports
