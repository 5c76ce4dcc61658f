/*
 * Converts between the grid's pixels and the twips of the settings; the division drops any
 * remainder, so 310 twips become 20 pixels and read back as 300.
 */
#include "shell/ferramentas/GradeTarvoConfiguravel.h"

#include "platform/ui/TarvoGrid.h"

#include <QHeaderView>

namespace zov::shell {

namespace {

constexpr int kTwipsPorPixel = 15;

} // namespace

int GradeTarvoConfiguravel::RowHeight() const {
    return m_grade.verticalHeader()->defaultSectionSize() * kTwipsPorPixel;
}

void GradeTarvoConfiguravel::setRowHeight(int twips) {
    // Heights under 15 twips divide to 0 and are raised to one pixel; zero or less changes
    // nothing.
    if (twips > 0) m_grade.verticalHeader()->setDefaultSectionSize(std::max(1, twips / kTwipsPorPixel));
}

int GradeTarvoConfiguravel::ColumnCount() const { return m_grade.Cols(); }

int GradeTarvoConfiguravel::ColumnWidth(int coluna) const {
    return m_grade.isColumnHidden(coluna) ? 0 : m_grade.columnWidth(coluna) * kTwipsPorPixel;
}

void GradeTarvoConfiguravel::setColumnWidth(int coluna, int twips) {
    if (coluna < 0 || coluna >= m_grade.Cols()) return;
    // A positive width also shows a hidden column again.
    m_grade.setColumnHidden(coluna, twips <= 0);
    if (twips > 0) m_grade.setColumnWidth(coluna, std::max(1, twips / kTwipsPorPixel));
}

} // namespace zov::shell
