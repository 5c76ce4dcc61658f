/*
 * Draws the parts that report pages share: the title block, the page number and the footer.
 * Positions come from the models in millimetres, while the page number and its label are placed
 * from measured text widths so that they never overlap. The shorter BlocoTitulo fills a default
 * model and passes it to the full one, which ends by calling NumeroDaPagina.
 */
#include "reports/comum/CabecalhoRelatorio.h"

#include "core/bancos/NomeOrgao.h"
#include "reports/comum/Costuras.h"
#include "output/CorpoConsulta.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"

#include <algorithm>

namespace zov::reports {

using output::CampoEntidade;
using output::Formato;

void BlocoTitulo(output::SaidaRelatorio& s, const QString& titulo, const QDate& emissao, int pagina, double xEmissao) {
    ModeloTitulo modelo;
    modelo.xEmissao = xEmissao;
    BlocoTitulo(s, modelo, titulo, emissao, pagina);
}

void BlocoTitulo(output::SaidaRelatorio& s, const ModeloTitulo& m, const QString& titulo, const QDate& emissao,
                 int pagina) {
    const Formato centrado = Formato().Limite(192).Centro(191.79);
    s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, m.yMarca, Formato(centrado).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 2.91, m.yOrgao,
                  Formato().Limite(m.larguraOrgao).Centro(m.centroOrgao));
    s.ImprimeItem(CampoEntidade(QStringLiteral("Nome")), 2.91, m.yNome, centrado);
    s.ImprimeItem(titulo, 2.91, m.yTitulo, centrado);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), m.xEmissao, m.yEmissao, Formato().Limite(17));
    // Room for the date's ten characters in the fixed-pitch font of text mode too (under 2 mm each):
    // a date cut short would name another day.
    s.ImprimeItem(emissao, m.xData, m.yEmissao, Formato().Limite(20), QStringLiteral("99/99/9999"));
    NumeroDaPagina(s, pagina, 186.86, 193.56, m.yEmissao);
}

void NumeroDaPagina(output::SaidaRelatorio& s, int pagina, double xRotulo, double xNumero, double y,
                    const Formato& fonte, bool rotuloADireita) {
    const QString mascara = QStringLiteral("9999");
    const QString rotulo = QStringLiteral("PAG:");
    constexpr double kCaixa = 6, kFolga = 0.5; // the layouts' box; the least gap left to the label
    // An installed function may replace the page number; this comes before measuring, so the
    // widths belong to the number actually printed.
    if (costuras::NumeroImpresso)
        pagina = costuras::NumeroImpresso(pagina);
    const double numero = s.LarguraTexto(pagina, fonte, mascara);
    // The label's right edge: xRotulo itself when right-aligned, otherwise xRotulo plus the
    // label's width.
    const double fimRotulo = rotuloADireita ? xRotulo : xRotulo + s.LarguraTexto(rotulo, fonte);
    // With the label ending at 186.86 and the number at 193.56, a number 6 mm wide leaves the
    // limit at 187.06 and nothing moves; one 8 mm wide brings it to 185.06, and the label shifts
    // left by 1.8.
    const double recuo = std::max(0.0, fimRotulo - (xNumero - numero - kFolga));
    Formato formatoRotulo = Formato(fonte).Limite(12);
    if (rotuloADireita)
        formatoRotulo.Direita();
    s.ImprimeItem(rotulo, xRotulo - recuo, y, formatoRotulo);
    s.ImprimeItem(pagina, xNumero, y, Formato(fonte).Limite(std::max(kCaixa, numero)).Direita(), mascara);
}

void Rodape(output::SaidaRelatorio& s, const ModeloRodape& m) {
    Regua(s, m.x1Regua, m.yRegua, m.x2Regua, m.yRegua);
    s.ImprimeItem(CampoEntidade(QStringLiteral("Escritorio")), m.xEscritorio, m.yTexto,
                  Formato().Peso(700).Limite(m.larguraEscritorio).Direita());
    const QVariant ano = CampoEntidade(QStringLiteral("Exercicio"));
    // A position of 0 or less means the year has no place of its own and is joined to the product
    // text.
    if (m.xExercicio > 0) {
        s.ImprimeItem(QStringLiteral("Carvelo -"), m.xProduto, m.yTexto, Formato().Peso(700).Limite(m.larguraProduto));
        s.ImprimeItem(ano, m.xExercicio, m.yTexto, Formato().Peso(700).Limite(m.larguraExercicio));
    } else {
        s.ImprimeItem(QStringLiteral("Carvelo - ") + ano.toString(), m.xProduto, m.yTexto,
                      Formato().Peso(700).Limite(m.larguraProduto));
    }
}

} // namespace zov::reports
