#include "reports/lists/PainelCriterios.h"

#include <QGridLayout>
#include <QWidget>

namespace zov::reports {

void InsereCriterios(QWidget* painel, QWidget* criterios) {
    auto* grade = qobject_cast<QGridLayout*>(painel->layout());
    if (!grade)
        return;
    // The buttons are the panel's last row: they move one row down.
    const int ultima = grade->rowCount() - 1;
    QLayoutItem* botoes = grade->itemAtPosition(ultima, 0);
    if (botoes)
        grade->removeItem(botoes);
    grade->addWidget(criterios, ultima, 0, 1, grade->columnCount());
    if (botoes)
        grade->addItem(botoes, ultima + 1, 0, 1, grade->columnCount());
}

} // namespace zov::reports
