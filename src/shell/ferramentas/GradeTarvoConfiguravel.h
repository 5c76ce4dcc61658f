#pragma once

#include "shell/tela/GradeConfiguravel.h"

namespace zov::platform {
class TarvoGrid;
}

namespace zov::shell {

// A browse grid as the screen settings read and write it: row height and column widths in twips
// (15 to the pixel at the 96 dpi the widths are kept in), a width of 0 for a hidden column, and
// the Tag that says whether the widths are kept.
class GradeTarvoConfiguravel : public GradeConfiguravel {
public:
    // tag: the window's member that holds the grid's Tag, read at every use.
    GradeTarvoConfiguravel(platform::TarvoGrid& grade, const QString& tag) : m_grade(grade), m_tag(tag) {}

    int RowHeight() const override;
    void setRowHeight(int twips) override;
    int ColumnCount() const override;
    int ColumnWidth(int coluna) const override;
    void setColumnWidth(int coluna, int twips) override;
    QString Tag() const override { return m_tag; }

private:
    platform::TarvoGrid& m_grade;
    const QString& m_tag;
};

} // namespace zov::shell
