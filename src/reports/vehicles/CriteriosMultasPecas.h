#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

namespace zov::output {
class TelaRelatorioBase;
}

namespace zov::reports {

// The base's criterion row gives up its names (txtCp(4), Label(4)) and the filter button is hidden,
// for a window whose own fields take txtCp(4) onwards and which offers no filter.
void LiberaCriterioBase(output::TelaRelatorioBase& tela);

// The frame of a window's own criteria ("Frame(4)"), with a grid layout.
QGroupBox* QuadroVeiculos(QWidget* pai, const QString& titulo);

// The caption Label(indice) of a criterion: resource text recurso, or texto when the file has none.
QLabel* RotuloVeiculos(QWidget* pai, int indice, int recurso, const char* texto);

} // namespace zov::reports
