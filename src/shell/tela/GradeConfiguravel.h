#pragma once

#include <QString>

namespace zov::shell {

// What the screen settings need of a grid (the browse grid dbgBrowse or a detail grid Grid(i)):
// its row height, its column widths and its Tag. The window's grid control offers it; a test can
// offer a plain object.
class GradeConfiguravel {
public:
    virtual ~GradeConfiguravel() = default;

    // Row height in twips.
    virtual int RowHeight() const = 0;
    virtual void setRowHeight(int twips) = 0;

    virtual int ColumnCount() const = 0;
    // Width of column coluna (0-based) in twips; 0 for a hidden column.
    virtual int ColumnWidth(int coluna) const = 0;
    // A width of 0 hides the column; any other shows it with that width.
    virtual void setColumnWidth(int coluna, int twips) = 0;

    // "1" when the column widths are to be kept in the settings.
    virtual QString Tag() const = 0;
};

} // namespace zov::shell
