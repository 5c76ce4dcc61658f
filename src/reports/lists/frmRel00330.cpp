/*
 * Sets up the drivers report window around one editable box for the kind of contract. The box is
 * placed in the panel before Carrega() and filled after it; CopiaCriterios() then hands its text
 * to the CorpoMotoristas that the constructor gave the base.
 */
#include "reports/lists/frmRel00330.h"

#include "reports/lists/CorpoMotoristas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zov::reports {

frmRel00330::frmRel00330(QWidget* parent)
    : TelaRelatorioBase(330, 16050, QStringLiteral("Relação de Motoristas"), std::make_unique<CorpoMotoristas>(),
                        parent) {
    auto* caixa = new QWidget(Painel);
    auto* l = new QHBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel(QStringLiteral("Contratação:"), caixa);
    rotulo->setObjectName(QStringLiteral("Label1"));
    CBO = new QComboBox(caixa);
    CBO->setObjectName(QStringLiteral("CBO"));
    CBO->setEditable(true);
    CBO->setInsertPolicy(QComboBox::NoInsert);
    CBO->setCompleter(nullptr); // a typed text stays as typed
    rotulo->setBuddy(CBO);
    l->addWidget(rotulo);
    l->addWidget(CBO, 1);
    AcrescentaCriterios(caixa);
    QWidget::setTabOrder(txtCriterio, CBO);
    // The list is chosen by the kind of contract alone: no filter to offer.
    SemFiltro();
    Carrega();
    CBO->clear();
    CBO->addItems({QStringLiteral("EFETIVO"), QStringLiteral("CONTRATADO"), QStringLiteral("CEDIDO")});
    // Adding items to an empty box selects the first one; without this the window would open on
    // EFETIVO instead of on no choice.
    CBO->setCurrentIndex(-1);
}

void frmRel00330::CopiaCriterios() {
    // currentText() covers a typed text as well as a chosen item.
    static_cast<CorpoMotoristas&>(Corpo()).contratacao = CBO->currentText();
}

} // namespace zov::reports
