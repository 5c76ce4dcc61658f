#pragma once

#include "reports/comum/CabecalhoRelatorio.h"

#include <QDate>
#include <QString>

namespace zov::reports {

// Where the title block of a fill-up or contract report stands (mm): the maker's line, the managing
// body, the entity's name and the title, centred over the same width; the issue date and the page
// number; the rule under them. These reports place it a little apart from one another.
struct ModeloCabecalhoContratos {
    double x = 2.91;
    double largura = 192, centro = 191.79;
    double yMarca = 6.34, yOrgao = 10.58, yNome = 14.81, yTitulo = 19.04;
    double yEmissao = 18.25, xEmissao = 1.05, xData = 20.37;
    double limiteData = 16; // the width the issue date may take
    double xPag = 186.86, xNumero = 193.56;
    double yRegua = 22.88, x1Regua = 1.05, x2Regua = 194.7;
};

// The title block of every page of these reports, as modelo places it.
void CabecalhoContratos(output::SaidaRelatorio& saida, const ModeloCabecalhoContratos& modelo, const QString& titulo,
                        const QDate& emissao, int pagina);

// A fill-up item's litres and values and a contract's litres print through masks of a fixed number of
// digits; these are the masks the fill-up and contract reports share.
inline const QString kMascaraLitros = QStringLiteral("99999,999");
inline const QString kMascaraData = QStringLiteral("99/99/9999");

} // namespace zov::reports
