/*
 * Prints trips out, each with six labelled rows and a route that may run over several pages.
 * vgLinhaPagina carries the state between calls of Linha: 0 starts a new trip, and another value
 * is the route line at which the same trip goes on. For that to work, Linha has to be called again
 * with the same record while vgLinhaPagina is not 0. m_rota breaks the route into lines and is
 * refilled on each call.
 */
#include "reports/trips/CorpoSaidasPeriodo.h"

#include "output/FontesRelatorio.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {


constexpr double kLinhaRota = 4;     // step between route lines
constexpr double kInicioRota = 25.39; // first route line below the block's top

} // namespace

CorpoSaidasPeriodo::CorpoSaidasPeriodo()
    : CorpoViagensPeriodo(QStringLiteral("Dt_saida"), QStringLiteral("Numero saida")) {
    m_rota.DefineLargura(8760);
    // The route is broken with this font and printed in Linha with the same one, Courier New 9. A
    // change to one alone would print lines broken for other letter widths.
    m_rota.DefineFonte(output::FonteRelatorio(QStringLiteral("Courier New"), 9));
}

void CorpoSaidasPeriodo::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    CabecalhoDoPeriodo(s, QStringLiteral("SAÍDA DE VIAGEM"), {1.32, 194.7, 1.32, 18, 183.54, 194.7, 100}, pagina);
}

// A trip begins where its six rows, its first route line and its rule stand above the footer.
bool CorpoSaidasPeriodo::CabeLinha() const {
    return Cabe(36.5, kLimite);
}

double CorpoSaidasPeriodo::Linha(output::SaidaRelatorio& s, int i) {
    const double y = vgPosLin;
    const int primeira = vgLinhaPagina;
    // A continued trip skips the labels and puts its next route line right at the top position; a
    // new one moves this down to the route row below.
    double linhaY = y; // where the next route line goes
    if (primeira == 0) {
        const QVariantMap veiculo = Veiculo(Campo(i, QStringLiteral("Veiculo")));
        const QVariantMap motorista = Motorista(Campo(i, QStringLiteral("Motorista")));
        const QVariantMap natureza = Natureza(Campo(i, QStringLiteral("Natureza")));
        s.ImprimeItem(QStringLiteral("Data Saída:"), 2.11, y, Largura(18));
        s.ImprimeItem(Campo(i, QStringLiteral("Dt_saida")), 24.33, y, Largura(28), kMascaraData);
        s.ImprimeItem(QStringLiteral("Nº Movimento:"), 2.11, y + 4.23, Largura(21));
        s.ImprimeItem(Campo(i, QStringLiteral("Numero saida")), 24.33, y + 4.23, Largura(23));
        s.ImprimeItem(QStringLiteral("Veículo:"), 2.11, y + 8.46, Largura(18));
        s.ImprimeItem(Campo(i, QStringLiteral("Veiculo")), 24.33, y + 8.46, Largura(7));
        if (!veiculo.isEmpty())
            s.ImprimeItem(veiculo.value(QStringLiteral("Placa")).toString() + QStringLiteral("  -  ") +
                              veiculo.value(QStringLiteral("Descricao_v")).toString(),
                          35.97, y + 8.46, Largura(150));
        s.ImprimeItem(QStringLiteral("Motorista:"), 2.11, y + 12.69, Largura(15));
        s.ImprimeItem(Campo(i, QStringLiteral("Motorista")), 24.33, y + 12.69, Largura(7));
        s.ImprimeItem(motorista.value(QStringLiteral("Nome")), 35.97, y + 12.69, Largura(134));
        s.ImprimeItem(QStringLiteral("Natureza:"), 2.11, y + 16.93, Largura(21));
        s.ImprimeItem(Campo(i, QStringLiteral("Natureza")), 24.33, y + 16.93, Largura(6));
        s.ImprimeItem(natureza.value(QStringLiteral("Descricao")), 35.97, y + 16.93, Largura(133));
        s.ImprimeItem(QStringLiteral("Odômetro Saída:"), 2.11, y + 21.16, Largura(24)); // 22 mm would cut its colon
        s.ImprimeItem(Campo(i, QStringLiteral("Kmsaida")), 35.97, y + 21.16, Largura(39), kMascaraKm);
        s.ImprimeItem(QStringLiteral("Percurso da Viagem:"), 2.11, y + 25.39, Largura(28));
        linhaY = y + AjustaAlturaTexto(kInicioRota);
    }

    m_rota.DefineTexto(Campo(i, QStringLiteral("Percuso")).toString());
    const int ultima = m_rota.ContaLinhasMemo();
    const Formato fonteRota = Formato().Fonte(QStringLiteral("Courier New")).Tamanho(9).Justifica(154.49);
    const double passo = AjustaAlturaTexto(kLinhaRota);
    // The height of the line just printed serves as the estimate for the next one. It is 0 at the
    // start of a call, so the plain step applies.
    double anterior = 0;
    for (int l = primeira; l <= ultima; ++l) {
        // The line must end above the footer; the last one also takes the rule under the trip, so
        // that the rule never falls below the footer on its own.
        const double altura = std::max(anterior, passo) + (l == ultima ? 1 : 0);
        // The test on primeira lets at least one line through per call, so a trip always advances,
        // and the index stored is at least 1, never the 0 that means a new trip. With a step of 4,
        // a line at 4.5 above the limit fits, but the last line needs 5 and moves on with its
        // rule. The 1e-9 absorbs rounding in the added heights.
        if (l > primeira && linhaY + altura > kLimite + 1e-9) {
            vgLinhaPagina = l;
            return 0;
        }
        anterior = s.ImprimeItem(m_rota.ExtraiLinhaMemo(l), 35.97, linhaY, fonteRota);
        linhaY += passo;
    }
    const double regua = linhaY + 1;
    Regua(s, 2.11, regua, 195.5, regua);
    vgPosLin = regua + AjustaAlturaTexto(2);
    // Marks the trip as finished. Both ways out return 0, so this field is what tells a finished
    // trip from a continued one.
    vgLinhaPagina = 0;
    return 0;
}

} // namespace zov::reports
