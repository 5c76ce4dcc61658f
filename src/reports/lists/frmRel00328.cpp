#include "reports/lists/frmRel00328.h"

#include "output/SaidaRelatorio.h"
#include "reports/lists/CabecalhoListas.h"

namespace zov::reports {

using output::CampoEntidade;

frmRel00328::frmRel00328(QWidget* parent)
    : TelaRelatorioBase(328, 15450, QStringLiteral("Relação de Secretarias"), parent) {
    Carrega();
}

void frmRel00328::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPosLin = AjustaAlturaTexto(30.68);
    s.ImprimeItem(QStringLiteral("Código"), 3.17, 24.33, QStringLiteral("L=13"));
    Regua(s, 3.17, 29.1, 194.7, 29.1);
    s.ImprimeItem(QStringLiteral("Descrição"), 15.87, 24.49, QStringLiteral("L=24"));
    s.ImprimeItem(QStringLiteral("Responsável"), 101.58, 24.49, QStringLiteral("L=24"));
    s.ImprimeItem(QStringLiteral("Portaria"), 162.96, 24.49, QStringLiteral("L=12"));
    BlocoTitulo(s, QStringLiteral("RELAÇÃO DE SECRETARIAS"), vgDataEmissao.date(), pagina);
    Regua(s, 2.91, 22.88, 194.7, 22.88);
    Regua(s, 2.91, 275.52, 193.91, 275.52);
    s.ImprimeItem(CampoEntidade(QStringLiteral("Escritorio")), 193.3, 276.19, QStringLiteral("W=700|L=106|JD"));
    s.ImprimeItem(QStringLiteral("Carvelo -"), 3.17, 276.19, QStringLiteral("W=700|L=26"));
    s.ImprimeItem(CampoEntidade(QStringLiteral("Exercicio")), 30.68, 276.19, QStringLiteral("W=700|L=10"));
}

bool frmRel00328::CabeLinha() const {
    return !(vgPosLin > 269 - AjustaAlturaTexto(3.43));
}

double frmRel00328::Linha(output::SaidaRelatorio& s, int i) {
    s.ImprimeItem(vgLinhas.Valor(i, QStringLiteral("Codigo secretaria")), 6.34, vgPosLin, QStringLiteral("L=7"));
    s.ImprimeItem(vgLinhas.Valor(i, QStringLiteral("Descricao")), 15.87, vgPosLin, QStringLiteral("L=84"));
    s.ImprimeItem(vgLinhas.Valor(i, QStringLiteral("Responsavel")), 101.58, vgPosLin, QStringLiteral("L=58"));
    s.ImprimeItem(vgLinhas.Valor(i, QStringLiteral("Matricula")), 162.96, vgPosLin, QStringLiteral("L=31"));
    vgPosLin += AjustaAlturaTexto(3.43);
    const double lacuna = AjustaAlturaTexto(1);
    vgPosLin += lacuna;
    ++vgQReg;
    return lacuna;
}

} // namespace zov::reports
