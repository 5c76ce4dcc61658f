#pragma once

#include "output/CriterioRelatorio.h"

#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace zov::reports {

// The pieces every report window with criteria of its own builds them from.

// The frame of a window's own criteria ("Frame(4)", placed by AcrescentaCriterios), with a grid.
using output::QuadroCriterios;
// The grid of a frame made by QuadroCriterios.
QGridLayout* GradeCriterios(QGroupBox* quadro);
// A caption of the criteria named nome ("Label(5)").
QLabel* RotuloCriterio(QWidget* pai, const QString& nome, const QString& texto);

} // namespace zov::reports
