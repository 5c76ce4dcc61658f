#include "shell/popups/ModeloLista.h"

#include "engine/DbError.h"

#include <QtGlobal>

namespace zov::shell {

namespace {
constexpr int kBuffer = 64; // rows read at a time
}

ModeloLista::ModeloLista(RegistrosLista& registros, QObject* parent)
    : QAbstractTableModel(parent), registros_(registros) {}

void ModeloLista::Recarrega() {
    beginResetModel();
    colunas_ = registros_.Colunas();
    linhas_.clear();
    fim_ = !registros_.TemRegistros();
    endResetModel();
    fetchMore({});
}

int ModeloLista::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloLista::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloLista::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || papel != Qt::DisplayRole) return {};
    return linhas_.at(static_cast<size_t>(indice.row())).celulas.value(indice.column());
}

QVariant ModeloLista::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (papel != Qt::DisplayRole) return {};
    if (orientacao == Qt::Horizontal) return colunas_.value(secao);
    return {};
}

bool ModeloLista::canFetchMore(const QModelIndex& pai) const {
    return !pai.isValid() && !fim_;
}

void ModeloLista::fetchMore(const QModelIndex& pai) {
    if (pai.isValid() || fim_) return;
    std::vector<Linha> novas;
    try {
        if (linhas_.empty()) {
            registros_.Pesquisa(1);
        } else if (registros_.VaiPara(linhas_.back().marca)) {
            registros_.Pesquisa(3);
        } else {
            fim_ = true; // the last row read was deleted meanwhile: the list ends there
        }
        while (!fim_ && static_cast<int>(novas.size()) < kBuffer && registros_.RegistroOk()) {
            novas.push_back({registros_.Marca(), registros_.Celulas()});
            registros_.Pesquisa(3);
        }
        if (!registros_.RegistroOk()) fim_ = true;
    } catch (const engine::DbError& erro) {
        // A read that fails ends the list with the rows read so far.
        qWarning("Lista de consulta: leitura interrompida (%d - %s)", erro.numero(), erro.what());
        fim_ = true;
    }
    if (novas.empty()) return;
    const int primeira = static_cast<int>(linhas_.size());
    beginInsertRows({}, primeira, primeira + static_cast<int>(novas.size()) - 1);
    for (Linha& linha : novas)
        linhas_.push_back(std::move(linha));
    endInsertRows();
}

int ModeloLista::LinhaDaMarca(const QByteArray& marca) {
    if (marca.isEmpty()) return -1;
    for (size_t i = 0;; ++i) {
        if (i == linhas_.size()) {
            if (fim_) return -1;
            fetchMore({});
            if (i == linhas_.size()) return -1;
        }
        if (linhas_[i].marca == marca) return static_cast<int>(i);
    }
}

QByteArray ModeloLista::Marca(int linha) const {
    return linha >= 0 && linha < static_cast<int>(linhas_.size()) ? linhas_[static_cast<size_t>(linha)].marca
                                                                  : QByteArray();
}

void ModeloLista::LeTudo() {
    while (!fim_)
        fetchMore({});
}

} // namespace zov::shell
