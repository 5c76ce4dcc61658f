#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zov::shell {

class FormataCampos;

// The field's rectangle in screen pixels: CtPri's and CtFdo's together (CtFdo's alone when the box is
// hidden or elsewhere), CtPri's without a label; empty without either.
QRect RetanguloDoCampo(const FormataCampos& campo);

// Where a pop-up of `tamanho` goes against the field `campo` (screen pixels): `distancia` pixels
// below the field's bottom edge, or above its top edge when it would pass the bottom of the screen.
// Left-aligned with the field (lists) or right-aligned (calendar, calculator), moved left as far as
// needed to end at the screen's right edge, never left of its left edge.
enum class Alinhamento { Esquerda, Direita };
QPoint LugarDoPopup(const QRect& campo, QSize tamanho, Alinhamento alinhamento, int distancia = 1);

} // namespace zov::shell
