#pragma once

#include "shell/popups/RegistrosLista.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QStringList>
#include <memory>
#include <vector>

namespace zov::shell {

class FonteRegistros;

// The rows of a record-set list for its grid, read as the grid shows them, so that a list over a
// large table opens, and reaches its end, at once. Shows exactly the rows of the filter range, in
// the record set's order; the column captions are the field names of ListFields.
//
// A list whose rows can be written as one table's statement (a table-type record set, its filter
// range and its index order; a dynaset over one table) is read as the browse grid reads its rows
// (FonteRegistros): the identities of every row of the range at opening, the values a page at a
// time as they come on screen. Any other list is read from its record set in buffers, from the
// bookmark of the last row read on, as the grid scrolls.
class ModeloLista : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ModeloLista(RegistrosLista& registros, QObject* parent = nullptr);
    ~ModeloLista() override;

    // Forgets the rows read and reads again from the start of the range.
    void Recarrega();
    // The row showing the record with this bookmark (read on until it is found when the list is
    // read in buffers); -1 when the range has no such row.
    int LinhaDaMarca(const QByteArray& marca);
    QByteArray Marca(int linha) const;
    // Makes every row of the range known (End key): nothing to do when the rows are read by page.
    void LeTudo();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

private:
    struct Linha {
        QByteArray marca;
        QStringList celulas;
    };
    bool AbrePaginada();

    RegistrosLista& registros_;
    QStringList colunas_;
    // Read by pages:
    std::unique_ptr<FonteRegistros> paginas_;
    // Read in buffers:
    std::vector<Linha> linhas_;
    bool fim_ = true;
};

} // namespace zov::shell
