#pragma once

#include <QStyledItemDelegate>

namespace zov::platform {

// A list's row as high as the font's accented capitals and descenders ("ÍNDIO", "GÁS"): the row a
// style gives an item (a check box's indicator, a tree's default) may cut their tops.
class LinhaDaLetra : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
};

} // namespace zov::platform
