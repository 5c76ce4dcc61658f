#pragma once

#include "output/Formato.h"
#include "output/SaidaRelatorio.h"

#include <QDate>
#include <QString>

namespace zov::reports {

// The rule every page draws (output/SaidaRelatorio.h).
using output::Regua;

// The format of a plain text item mm wide.
inline output::Formato Largura(double mm) {
    return output::Formato().Limite(mm);
}

// "PAG:" and the page number, each ending at its x (mm; the label starts there instead when
// rotuloADireita is false), in the font of fonte (a format without a width or an alignment). The
// number (mask "9999": digits, no grouping) takes a 6 mm box; a wider one (a thousand pages and
// more, up to 99999) widens its box to the left and is printed whole, and the label moves left
// only as far as keeps it clear of the number.
void NumeroDaPagina(output::SaidaRelatorio& saida, int pagina, double xRotulo, double xNumero, double y,
                    const output::Formato& fonte = {}, bool rotuloADireita = true);

// The title block at the top of every report page: maker, managing body, entity name, the
// report's title, the issue date and the page number. xEmissao: where "EMISSÃO:" starts (mm).
void BlocoTitulo(output::SaidaRelatorio& saida, const QString& titulo, const QDate& emissao, int pagina,
                 double xEmissao = 3.43);

// Where a title block stands when a report places it otherwise (mm): the four centred lines, the
// line of the issue date and page number, and the width of the managing body's line.
struct ModeloTitulo {
    double yMarca = 6.34, yOrgao = 10.58, yNome = 14.81, yTitulo = 19.04;
    double yEmissao = 18.25, xEmissao = 3.43, xData = 20.37; // "EMISSÃO:" and the date
    double larguraOrgao = 200, centroOrgao = 200;
};
void BlocoTitulo(output::SaidaRelatorio& saida, const ModeloTitulo& modelo, const QString& titulo,
                 const QDate& emissao, int pagina);

// Where the footer of a page stands (mm): a rule, the entity's office at the right and the product
// line with the working year at the left.
struct ModeloRodape {
    double yRegua;
    double x1Regua, x2Regua;
    double yTexto;
    double xEscritorio, larguraEscritorio; // right-aligned at xEscritorio
    double xProduto, larguraProduto;
    // The year as an item of its own at xExercicio; 0: "Carvelo - " and the year are one item.
    double xExercicio = 0, larguraExercicio = 0;
};

// The footer of every report page.
void Rodape(output::SaidaRelatorio& saida, const ModeloRodape& modelo);

} // namespace zov::reports
