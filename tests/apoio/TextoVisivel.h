#pragma once

// Whether a control shows its text whole, measured as the control draws it.

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zov::teste {

// True when caixa's text (as displayed: masked, echoed) fits between its frame, its text margins
// and the two pixels a line edit keeps beside its text: nothing of it is scrolled out of sight.
inline bool MostraTextoInteiro(const QLineEdit& caixa) {
    QStyleOptionFrame opcao;
    opcao.initFrom(&caixa);
    opcao.lineWidth = caixa.hasFrame() ? caixa.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, &caixa) : 0;
    const QRect conteudo = caixa.style()->subElementRect(QStyle::SE_LineEditContents, &opcao, &caixa);
    const QMargins margens = caixa.textMargins();
    const int livre = conteudo.width() - margens.left() - margens.right() - 2 * 2;
    return caixa.fontMetrics().horizontalAdvance(caixa.displayText()) <= livre;
}

} // namespace zov::teste
