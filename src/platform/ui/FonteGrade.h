#pragma once

#include <QByteArray>
#include <QVariant>

#include <vector>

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
    // The rows and values of the first `colunas` columns, all of one reading: a print or an export
    // of the rows lays out thousands of them, and a source that reads its rows by pages from a
    // shared file (other stations committing between the pages, adding and deleting rows) reads
    // here its statement anew, its rows and their values in one state of the file, never the list
    // of rows nor the pages it keeps. By default, the rows as Valor gives them.
    virtual std::vector<std::vector<QVariant>> LinhasDeUmEstado(int colunas) const { return Valores(colunas); }
    // The values of rows `linhas` of the grid (every row when empty), in that order, all read in
    // one state of the file (a row gone since shows empty): what a graph of the rows the user sees
    // or selected draws. By default, the values as Valor gives them.
    virtual std::vector<std::vector<QVariant>> ValoresDeUmEstado(int colunas, const std::vector<int>& linhas) const {
        return Valores(colunas, linhas);
    }

protected:
    std::vector<std::vector<QVariant>> Valores(int colunas, const std::vector<int>& quais = {}) const {
        std::vector<std::vector<QVariant>> linhas(quais.empty() ? static_cast<size_t>(Linhas()) : quais.size());
        for (size_t l = 0; l < linhas.size(); ++l)
            for (int c = 0; c < colunas; ++c)
                linhas[l].push_back(Valor(quais.empty() ? int(l) : quais[l], c));
        return linhas;
    }
};

} // namespace zov::platform
