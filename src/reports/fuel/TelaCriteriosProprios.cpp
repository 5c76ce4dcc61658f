#include "reports/fuel/TelaCriteriosProprios.h"

#include "reports/consumption/CamposCriterio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zov::reports {

TelaCriteriosProprios::TelaCriteriosProprios(long formId, int textoBase, const QString& titulo,
                                             std::unique_ptr<output::CorpoConsulta> corpo, QWidget* parent)
    : TelaRelatorioBase(formId, textoBase, titulo, std::move(corpo), parent) {
    botFiltra->hide();
    if (auto* logo = findChild<QLabel*>(QStringLiteral("picLogotipo")))
        logo->hide();
    txtCriterio->hide();
    txtCriterio->setObjectName(QStringLiteral("txtCriterio"));
    if (auto* rotulo = findChild<QLabel*>(QStringLiteral("Label(4)"))) {
        rotulo->hide();
        rotulo->setObjectName(QStringLiteral("LabelCriterio"));
    }
    quadro = new QGroupBox(Painel);
    quadro->setObjectName(QStringLiteral("Frame(4)"));
    grade = new QGridLayout(quadro);
}

QLabel* TelaCriteriosProprios::Rotulo(const QString& nome, int recurso, const char* texto) {
    auto* l = new QLabel(TextoDoRecurso(recurso, texto), quadro);
    l->setObjectName(nome);
    return l;
}

void TelaCriteriosProprios::SoGrafico() {
    opcFrame3Cp[1]->hide();
    opcFrame3Cp[1]->setEnabled(false);
}

} // namespace zov::reports
