/*
 * Raises the height the style gives a list row where the font's letters need more.
 */
#include "platform/ui/LinhaDaLetra.h"

#include <QFontMetrics>

#include <algorithm>

namespace zov::platform {

QSize LinhaDaLetra::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
    QSize tamanho = QStyledItemDelegate::sizeHint(opcao, indice);
    const QFontMetrics& fm = opcao.fontMetrics;
    // Accents may rise past the font's nominal height, so the larger measure counts: 20 px asks
    // for a row of at least 22.
    const int letra = std::max(fm.height(), fm.tightBoundingRect(QStringLiteral("ÁÂÃÉÊÍÓÔÕÚÇgjp")).height());
    tamanho.setHeight(std::max(tamanho.height(), letra + 2));
    return tamanho;
}

} // namespace zov::platform
