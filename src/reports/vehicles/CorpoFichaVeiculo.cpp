/*
 * Draws the whole sheet from the page header: Cabecalho() runs Formulario() once for the upper
 * form and once for the lower. Both passes share one list of rules and captions, in which each
 * item carries its height on either form, and the flag picks one. All positions are absolute
 * millimetres, so the order of the drawing calls does not affect the layout.
 */
#include "reports/vehicles/CorpoFichaVeiculo.h"

#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;
using output::Regua;

namespace {

// Small narrow type for the captions inside the cells; mm is the width the text may take.
Formato Legenda(double mm) {
    return Formato().Fonte(QStringLiteral("Arial Narrow")).Tamanho(6.75).Limite(mm);
}

// A line of the form at the upper form's positions and at the lower form's, each as drawn (the
// lower form stands about 133.3 mm lower, a few of its lines a hundredth or two off that shift).
struct LinhaFicha {
    double x1, y1, x2, y2;       // upper form
    double y1Baixo, y2Baixo;     // lower form
};

} // namespace

void CorpoFichaVeiculo::Cabecalho(output::SaidaRelatorio& s, int) {
    // The items below carry their own heights, so none of them depends on this position.
    vgPosLin = AjustaAlturaTexto(0);
    Formulario(s, false);
    Formulario(s, true);
}

void CorpoFichaVeiculo::Formulario(output::SaidaRelatorio& s, bool baixo) {
    // Only the heights depend on the form; x1 and x2 serve both. The first rule, for example,
    // stands at 22.61 above and at 155.95 below.
    const auto linha = [&](const LinhaFicha& l) {
        Regua(s, l.x1, baixo ? l.y1Baixo : l.y1, l.x2, baixo ? l.y2Baixo : l.y2);
    };
    // Horizontal from x1 to x2 at y; vertical at x from y1 to y2.
    const auto h = [&](double x1, double x2, double y, double yBaixo) { linha({x1, y, x2, y, yBaixo, yBaixo}); };
    const auto v = [&](double x, double y1, double y2, double y1Baixo, double y2Baixo) {
        linha({x, y1, x, y2, y1Baixo, y2Baixo});
    };
    const auto texto = [&](const QVariant& valor, double x, double y, double yBaixo, const Formato& f) {
        s.ImprimeItem(valor, x, baixo ? yBaixo : y, f);
    };

    h(9.52, 196.29, 22.61, 155.95);
    h(9.52, 196.29, 40.6, 173.94);
    texto(output::CampoEntidade(QStringLiteral("Nome")), 10.58, 26.45, 159.78, Formato().Tamanho(12).Limite(184).Centro(183.59));
    texto(QStringLiteral("FICHA DE CADASTRO DE VEÍCULO"), 11.64, 33.86, 167.19,
          Formato().Tamanho(9.75).Limite(183).Centro(183.06));
    // The lower heights cannot be derived by adding one constant: this border shifts by 133.16 at
    // its top and 133.10 at its bottom, while the rule at 22.61 shifts by 133.34. A moved item
    // needs both of its heights edited.
    v(9.24, 22.39, 110.28, 155.55, 243.38);
    v(196.29, 22.39, 110.28, 155.55, 243.38);
    texto(QStringLiteral("SECRETARIA:"), 11.64, 44.44, 177.77, Largura(23));
    h(9.52, 196.29, 50.13, 183.46);
    texto(QStringLiteral("RESPONSÁVEL:"), 11.64, 52.91, 186.24, Largura(23));
    h(9.52, 196.29, 59.65, 192.98);
    texto(QStringLiteral("DESCRIÇÃO DO VEÍCULO"), 11.64, 62.43, 195.76, Largura(183).Centro(182.53));
    h(9.52, 196.29, 68.12, 201.45);
    texto(QStringLiteral("DESCRIÇÃO"), 10.58, 68.78, 202.11, Legenda(21));
    texto(QStringLiteral("Placa"), 10.58, 79.36, 212.69, Legenda(21));
    texto(QStringLiteral("CHASSI"), 49.73, 79.36, 212.69, Legenda(21));
    // Belongs to the last row, between the year of manufacture and the colour, although it is
    // drawn among the plate row's items.
    v(43.38, 99.7, 110.28, 233.19, 243.77);
    v(93.12, 78.6, 89.18, 211.9, 222.48);
    texto(QStringLiteral("TIPO DE VEÍCULO"), 96.29, 79.36, 212.69, Legenda(23));
    texto(QStringLiteral("(    )  PASSEIO"), 96.29, 84.65, 217.98, Largura(28));
    v(150.26, 78.6, 89.18, 211.9, 222.48);
    texto(QStringLiteral("(    )  EQUIPAMENTO"), 117.46, 84.65, 217.97, Largura(31));
    texto(QStringLiteral("CAPACIDADE DE PASSAGEIROS"), 151.32, 79.36, 212.69, Legenda(41));
    texto(QStringLiteral("MARCA / /MODELO"), 10.58, 89.94, 223.28, Legenda(21));
    texto(QStringLiteral("COMBUSTÍVEL"), 105.82, 89.94, 223.28, Legenda(21));
    v(103.7, 89.2, 99.78, 222.59, 233.17);
    h(9.52, 196.29, 99.86, 233.2);
    // The last row has five cells, divided at 43.38, 94.17, 128.04 and 159.78; each caption after
    // a divider starts 1 to 2 mm to its right.
    texto(QStringLiteral("ANO FABRICAÇÃO"), 10.58, 100.52, 233.86, Legenda(21));
    h(9.52, 196.29, 110.44, 243.78);
    texto(QStringLiteral("COR PREDOMINANTE"), 45.5, 100.52, 233.86, Legenda(23));
    v(94.17, 99.7, 110.28, 233.19, 243.77);
    texto(QStringLiteral("DATA DO SEGURO"), 96.29, 100.52, 233.86, Legenda(21));
    v(128.04, 99.7, 110.28, 233.19, 243.77);
    texto(QStringLiteral("ODOMETRO INICIAL"), 129.1, 100.52, 233.86, Legenda(21));
    v(159.78, 99.7, 110.28, 233.19, 243.77);
    texto(QStringLiteral("DATA CADASTRO"), 161.9, 100.52, 233.86, Legenda(21));
    // These two rules close the description row and the plate row; the vertical after them parts
    // the plate from the chassis.
    h(9.52, 196.29, 78.7, 212.03);
    h(9.52, 196.29, 89.28, 222.61);
    v(47.61, 78.6, 89.18, 211.9, 222.48);
}

} // namespace zov::reports
