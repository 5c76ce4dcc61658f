#pragma once

#include <QByteArray>
#include <QVariant>

namespace zov::platform {

// The rows a TarvoGrid shows. The grid knows nothing of databases: the layer that owns the record
// set gives it one of these. A row is named by its bookmark, stable while the rows are not re-read.
class FonteGrade {
public:
    virtual ~FonteGrade() = default;
    virtual int Linhas() const = 0;
    // The value of column coluna (the grid column's index) in row linha; Null for an empty cell.
    virtual QVariant Valor(int linha, int coluna) const = 0;
    virtual QByteArray Marca(int linha) const = 0;
    // The row of a bookmark; -1 when the rows hold none such.
    virtual int LinhaDaMarca(const QByteArray& marca) const = 0;
    // Reads the rows again from where they come.
    virtual void Rele() {}
};

} // namespace zov::platform
