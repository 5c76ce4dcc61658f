#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace zov::output {

// A text item kept for the row layout of the Word export and of the text-mode HTML export.
struct ItemColetado {
    QString texto;
    QFont fonte;
    QColor cor = Qt::black;
    int linha = 1;          // text row, 1-based
    double xMm = 0;         // left edge as placed (after JD/JC/JA)
    double yMm = 0;
    double larguraMm = 0;   // width of the element: L, else the box, else the text
    double larguraTextoMm = 0;
    double alturaMm = 0;    // height of the text in its font
    int alinhamento = 0;    // 0 left, 1 centred, 2 right
    int borda = 0;          // border in pixels
    QColor corBorda;
    int ordem = 0;          // order of placement: keeps equal positions in a fixed order
};

} // namespace zov::output
