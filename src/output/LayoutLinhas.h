#pragma once

#include "output/ItemColetado.h"

#include <QList>
#include <QString>

#include <utility>
#include <vector>

namespace zov::platform {
class DocumentoDocx;
}

namespace zov::output {

// Puts the items of one page into text rows, left to right, for the two exports that cannot
// position freely: HTML tables (text mode) and Word paragraphs with tab stops. The sort is
// stable, so items at the same place keep the order in which the report placed them and the same
// report gives the same file every time.
class LayoutLinhas {
public:
    // Sorts by row, then by x, then by placement order.
    static void OrdenaTabela(std::vector<ItemColetado>& itens);

    // The page as HTML tables: one row of cells per text row, spacer cells for the gaps, spacer rows
    // for empty rows; consecutive rows with the same opening tag share one table. Ends with "<br>"
    // and "<hr>". pxPorMm converts positions; alturaLinhaPx is one text row.
    static QString TabelasHtml(std::vector<ItemColetado> itens, double pxPorMm, double alturaLinhaPx,
                               int maxLinhas);

    // The page typed into the document: one paragraph per text row, a left tab stop at each item.
    // A row taller than alturaLinhaMm (a large font) takes the paragraph space of the rows it
    // covers: the rows after it move up by its extra rows, never above the row before them, so
    // the page does not overflow.
    static void ParagrafosWord(std::vector<ItemColetado> itens, const QFont& fonteBase, double alturaLinhaMm,
                               platform::DocumentoDocx& doc);
    // The text rows of a page's items in order (row number, its items left to right), with the
    // rows after a tall row moved up as ParagrafosWord says.
    static std::vector<std::pair<int, std::vector<const ItemColetado*>>>
    LinhasFechadas(const std::vector<ItemColetado>& ordenados, double alturaLinhaMm);
};

// HTML text: "<", ">", "&", '"' as entities, a blank as "&nbsp;", accented letters as numeric
// references.
QString CodificaHtml(const QString& texto);
// "#RRGGBB".
QString CorHtml(const QColor& cor);
// The HTML font size 1..7 of a point size.
int TamanhoHtml(double pontos);

} // namespace zov::output
