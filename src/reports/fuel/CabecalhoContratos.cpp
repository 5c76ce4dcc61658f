/*
 * Places the shared title block through the output object: four centred lines, the issue date, the
 * page number and the closing rule. Positions come from the model, so a report moves a line by
 * changing its model and not this code.
 */
#include "reports/fuel/CabecalhoContratos.h"

#include "core/bancos/NomeOrgao.h"
#include "output/CorpoConsulta.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"

namespace zov::reports {

using output::Formato;

void CabecalhoContratos(output::SaidaRelatorio& s, const ModeloCabecalhoContratos& m, const QString& titulo,
                        const QDate& emissao, int pagina) {
    const Formato centrado = Formato().Limite(m.largura).Centro(m.centro);
    // The bold weight goes on a copy of the shared format, leaving the three centred lines after
    // it unaffected.
    s.ImprimeItem(QStringLiteral("VORTAN"), m.x, m.yMarca, Formato(centrado).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), m.x, m.yOrgao, centrado);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), m.x, m.yNome, centrado);
    s.ImprimeItem(titulo, m.x, m.yTitulo, centrado);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), m.xEmissao, m.yEmissao, Formato().Limite(17));
    s.ImprimeItem(emissao, m.xData, m.yEmissao, Formato().Limite(m.limiteData), kMascaraData);
    NumeroDaPagina(s, pagina, m.xPag, m.xNumero, m.yEmissao);
    Regua(s, m.x1Regua, m.yRegua, m.x2Regua, m.yRegua);
}

} // namespace zov::reports
