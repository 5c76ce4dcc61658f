#include "reports/consumption/FiguraImpressa.h"

#include "output/SaidaRelatorio.h"

#include <algorithm>

namespace zov::reports {

namespace {

constexpr double kFolga = 1; // mm between a figure and the next one at its right

} // namespace

std::vector<LugarFigura> LugaresDasFiguras(output::SaidaRelatorio& s, const std::vector<Figura>& figuras) {
    // From the right: each figure ends where it is given, or further left when the figure at its
    // right begins less than the gap away.
    double limiteDireito = 1e9;
    std::vector<LugarFigura> lugares(figuras.size());
    for (size_t k = figuras.size(); k-- > 0;) {
        const Figura& f = figuras[k];
        const QVariant valor = QVariant::fromValue(f.valor);
        const double largura = s.LarguraTexto(valor, f.formato, f.mascara);
        const double x = std::min(f.x, limiteDireito - kFolga);
        output::Formato formato = f.formato;
        // The width limit drops characters from the end of a text that does not fit: a figure wider
        // than its column goes without it.
        if (largura <= f.limite + 1e-9)
            formato.Limite(f.limite);
        lugares[k] = {x, x - largura, formato.Direita()};
        limiteDireito = x - largura;
    }
    return lugares;
}

void PoeFiguras(output::SaidaRelatorio& s, double y, const std::vector<Figura>& figuras) {
    const std::vector<LugarFigura> lugares = LugaresDasFiguras(s, figuras);
    for (size_t k = 0; k < figuras.size(); ++k)
        s.ImprimeItem(QVariant::fromValue(figuras[k].valor), lugares[k].direita, y, lugares[k].formato, figuras[k].mascara);
}

} // namespace zov::reports
