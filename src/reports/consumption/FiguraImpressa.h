#pragma once

#include "engine/Decimal.h"
#include "output/Formato.h"

#include <QString>

#include <vector>

namespace zov::output {
class SaidaRelatorio;
}

namespace zov::reports {

// A figure of a statement's line: right-aligned at x through its mask, in formato's font, in a column
// limite mm wide.
struct Figura {
    Decimal valor;
    double x;
    output::Formato formato;
    double limite;
    QString mascara;
};

// Where PoeFiguras places a figure: its right edge, its left edge (mm) and its format.
struct LugarFigura {
    double direita, esquerda;
    output::Formato formato;
};

// The places of the figures of one line, given left to right, as PoeFiguras finds them.
std::vector<LugarFigura> LugaresDasFiguras(output::SaidaRelatorio& saida, const std::vector<Figura>& figuras);

// Places the figures of one line, given left to right. A figure is never cut: one wider than its
// column (a year's litres or money, whose whole part may have more digits than the mask) keeps its
// whole text, grouped as the mask groups, and its column widens to the left. Figures that fit stand
// where they are given; a figure that would come within 1 mm of the one at its right moves left by
// what it lacks, so that neighbouring columns never run together.
void PoeFiguras(output::SaidaRelatorio& saida, double y, const std::vector<Figura>& figuras);

} // namespace zov::reports
