#pragma once

#include "shell/popups/RegistrosLista.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QStringList>
#include <vector>

namespace zov::shell {

// The rows of a record-set list for its grid, read from the record set as the grid needs them
// (in buffers, from the bookmark of the last row read), so a list over a large table opens at
// once. Shows exactly the rows of the filter range, in the record set's order; the column
// captions are the field names of ListFields.
class ModeloLista : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ModeloLista(RegistrosLista& registros, QObject* parent = nullptr);

    // Forgets the rows read and reads again from the start of the range.
    void Recarrega();
    // The row showing the record with this bookmark, reading on until it is found; -1 when the
    // range has no such row.
    int LinhaDaMarca(const QByteArray& marca);
    QByteArray Marca(int linha) const;
    // Reads every remaining row (End key).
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

    RegistrosLista& registros_;
    QStringList colunas_;
    std::vector<Linha> linhas_;
    bool fim_ = true;
};

} // namespace zov::shell
