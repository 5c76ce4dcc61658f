/*
 * Does the page arithmetic that report bodies share: heights are snapped to whole text lines in
 * text mode, then tested against a limit or added to vgPosLin. Cabe and AvancaLinha both go
 * through AjustaAlturaTexto, so a row is tested with the same rounded height it later takes up.
 */
#include "output/CorpoRelatorio.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"

#include "output/EstadoSaida.h"
#include "output/FontesRelatorio.h"

#include <algorithm>
#include <cmath>

namespace zov::output {

double CorpoRelatorio::AjustaAlturaTexto(double altura) const {
    const int exporta = vgModo.exporta;
    const bool texto = (vgModo.tipoImpressao == 1 || exporta == Exporta::Texto) && exporta != Exporta::Html;
    if (!texto)
        return altura;
    const double h = LinhaTextoMm(vgModo);
    // Rounds to the nearest line, halves upward: with h = 4.15, a height of 5 gives floor(1.70) =
    // 1 line, and one under 2.075 gives 0.
    return std::floor(altura / h + 0.5) * h;
}

double CorpoRelatorio::LinhaTextoMm(const Modo& m) {
    return m.exporta == Exporta::Nenhum ? 4.15 : AlturaLinhaTextoMm();
}

std::vector<engine::Database*> CorpoRelatorio::BancosDaCorrida() const {
    std::vector<engine::Database*> bancos;
    for (const auto& bd : core::gBD)
        if (bd && bd->aberto())
            bancos.push_back(bd.get());
    return bancos;
}

int CorpoRelatorio::Percentual(int linha, int linhas) const {
    return std::min(100, linha * 100 / std::max(1, linhas));
}

bool CorpoRelatorio::Cabe(double altura, double limite) const {
    // The tolerance keeps a row that ends exactly on the limit, whatever the sums' last bits.
    return vgPosLin + AjustaAlturaTexto(altura) <= limite + 1e-9;
}

double CorpoRelatorio::AvancaLinha(double altura, double lacuna) {
    vgPosLin += AjustaAlturaTexto(altura);
    const double passo = AjustaAlturaTexto(lacuna);
    vgPosLin += passo;
    return passo;
}

} // namespace zov::output
