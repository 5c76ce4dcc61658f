#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zov::reports {

// The caption Label(indice) of a criterion: resource text recurso, or texto when the file has none.
QLabel* RotuloVeiculos(QWidget* pai, int indice, int recurso, const char* texto);

} // namespace zov::reports
