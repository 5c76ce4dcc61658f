/*
 * Builds a criterion's caption label, naming the widget after its index (5 gives "Label(5)") and
 * passing texto along as the fallback for the resource text.
 */
#include "reports/vehicles/CriteriosMultasPecas.h"

#include "output/TelaRelatorioBase.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/CamposCriterio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zov::reports {

QLabel* RotuloVeiculos(QWidget* pai, int indice, int recurso, const char* texto) {
    return RotuloCriterio(pai, QStringLiteral("Label(%1)").arg(indice), TextoDoRecurso(recurso, texto));
}

} // namespace zov::reports
