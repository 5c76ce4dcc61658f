#pragma once

#include <QDate>
#include <QString>

namespace zov::output {
class SaidaRelatorio;
}

namespace zov::reports {

// A rule from (x1, y1) to (x2, y2) mm in colour 0: an empty value placed at its first point.
void Regua(output::SaidaRelatorio& saida, double x1, double y1, double x2, double y2);

// The title block at the top of every report page: maker, managing body, entity name, the
// report's title, the issue date and the page number.
void BlocoTitulo(output::SaidaRelatorio& saida, const QString& titulo, const QDate& emissao, int pagina);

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
