/*
 * Prepares a report window with an empty criteria frame, which derived windows fill through
 * quadro, grade and Rotulo.
 */
#include "reports/fuel/TelaCriteriosProprios.h"

#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/SemFiltro.h"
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
    SemFiltro(*this);
    EscondeLogotipo(*this);
    // The frame must exist before its grid, which is built on it, and before Rotulo, which puts
    // captions in it.
    quadro = QuadroCriterios(Painel, QString());
    grade = GradeCriterios(quadro);
}

QLabel* TelaCriteriosProprios::Rotulo(const QString& nome, int recurso, const char* texto) {
    return RotuloCriterio(quadro, nome, TextoDoRecurso(recurso, texto));
}

void TelaCriteriosProprios::SoGrafico() {
    // Hidden and also disabled, so the option can be neither seen nor chosen.
    opcFrame3Cp[1]->hide();
    opcFrame3Cp[1]->setEnabled(false);
}

} // namespace zov::reports
