/*
 * Builds the date-period SQL condition and draws the page heading that goes with it. The
 * condition, the title and the order work from the same members, so the dates and vehicle must be
 * set before the body runs.
 */
#include "reports/trips/CorpoViagensPeriodo.h"

#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

CondicaoViagem CondicaoPeriodo(const QString& campo, const QDate& inicio, const QDate& fim, const QString& veiculo) {
    CondicaoViagem c{QStringLiteral("(%1 >= ?) AND %1 <= ?").arg(campo), {inicio, fim}};
    if (!veiculo.trimmed().isEmpty()) {
        // The values fill the question marks by position, so the vehicle is appended after the two
        // dates. A blank code adds neither text nor value.
        c.texto = QStringLiteral("(%1) AND Veiculo = ?").arg(c.texto);
        c.valores << veiculo.trimmed();
    }
    return c;
}

CorpoViagensPeriodo::CorpoViagensPeriodo(const QString& campoData, const QString& campoNumero)
    : m_campoData(campoData) {
    vgOrdemBase = u'[' + campoNumero + u']';
}

CondicaoViagem CorpoViagensPeriodo::Condicao() const {
    return CondicaoPeriodo(m_campoData, DataInicial, DataFinal, VeiculoEscolhido);
}

void CorpoViagensPeriodo::CabecalhoDoPeriodo(output::SaidaRelatorio& s, const QString& assunto,
                                             const ModeloPeriodo& m, int pagina) {
    const QString titulo = QStringLiteral("%1 POR PERÍODO DE  %2  A  %3")
                               .arg(assunto, DataInicial.toString(QStringLiteral("dd/MM/yyyy")),
                                    DataFinal.toString(QStringLiteral("dd/MM/yyyy")));
    // Four lines from 5.98 mm, 4 mm apart, put the title at 17.98 mm, the height the issue date
    // and page number use too.
    TituloViagens(s, titulo, m.x, m.largura, 5.98, 4);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), m.xEmissao, 17.98, Formato().Limite(17));
    s.ImprimeItem(vgDataEmissao.date(), m.xData, 17.98, Formato().Limite(16), kMascaraData);
    NumeroDaPagina(s, pagina, m.xPag, 193.3, 17.98, {}, false);
    Regua(s, m.x, 23.01, m.xRegua2, 23.01);
    Rodape(s, {.yRegua = 250, .x1Regua = m.x, .x2Regua = m.xRegua2, .yTexto = 251, .xEscritorio = m.xRegua2,
               .larguraEscritorio = m.larguraEscritorio, .xProduto = m.x, .larguraProduto = 50});
    vgPosLin = AjustaAlturaTexto(24.33);
}

} // namespace zov::reports
