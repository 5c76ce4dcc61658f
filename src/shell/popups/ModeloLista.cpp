/*
 * Feeds a grid from a record-set list in one of two ways, settled at each Recarrega. When paginas_
 * is set, rows and values come from it, linhas_ stays empty and fim_ is true, so nothing more is
 * fetched. Otherwise fetchMore copies rows into linhas_ by moving the shared record set, until
 * fim_ marks the end of the range.
 */
#include "shell/popups/ModeloLista.h"

#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "shell/entrada/FonteRegistros.h"

#include <QtGlobal>

namespace zov::shell {

namespace {
constexpr int kBuffer = 64; // rows read at a time
}

ModeloLista::ModeloLista(RegistrosLista& registros, QObject* parent)
    : QAbstractTableModel(parent), registros_(registros) {}

// Defined here, where FonteRegistros is a complete type; the header just declares it, and
// unique_ptr needs the full type to delete it.
ModeloLista::~ModeloLista() = default;

void ModeloLista::Recarrega() {
    beginResetModel();
    colunas_ = registros_.Colunas();
    linhas_.clear();
    paginas_.reset();
    fim_ = !registros_.TemRegistros();
    if (!fim_ && AbrePaginada()) fim_ = true;
    endResetModel();
    // The first buffer is read after the reset has ended, because fetchMore announces its own row
    // insertion. It returns at once for a paged or empty list.
    fetchMore({});
}

// The list as one table's statement, its rows' identities read now. False (nothing kept) when the
// list cannot be written so or the statement is refused: it is then read in buffers.
bool ModeloLista::AbrePaginada() {
    const std::optional<ConsultaDaLista> consulta = registros_.Consulta();
    if (!consulta) return false;
    // The statement and its values are copied into the lambdas, since consulta ends with this
    // method while the source may ask for them later.
    auto fonte = std::make_unique<FonteRegistros>(
        consulta->banco, [sql = consulta->sql] { return sql; }, colunas_,
        [valores = consulta->valores] { return valores; });
    if (consulta->rowids) fonte->UsaLinhasNaProximaLeitura(*consulta->rowids);
    try {
        fonte->Rele();
    } catch (const engine::DbError& erro) {
        // A column the record set lacks (shown empty) or a statement with values of its own.
        qInfo("Lista de consulta lida em blocos (%d - %s)", erro.numero(), erro.what());
        return false;
    }
    // Kept only once Rele has succeeded: a set paginas_ switches every other method to paged
    // reading.
    paginas_ = std::move(fonte);
    return true;
}

int ModeloLista::rowCount(const QModelIndex& pai) const {
    if (pai.isValid()) return 0;
    return paginas_ ? paginas_->Linhas() : static_cast<int>(linhas_.size());
}

int ModeloLista::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloLista::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || papel != Qt::DisplayRole) return {};
    if (paginas_) return TextoDaCelula(paginas_->Valor(indice.row(), indice.column()));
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
        // The record set may have been moved since the last buffer, so reading resumes from the
        // bookmark of the last row held and steps on from there.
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
        // The loop has already stepped past the last row it took, so a range of exactly 64 rows is
        // known to be finished here, without a further empty fetch.
        if (!registros_.RegistroOk()) fim_ = true;
    } catch (const engine::DbError& erro) {
        // A read that fails ends the list with the rows read so far.
        qWarning("Lista de consulta: leitura interrompida (%d - %s)", erro.numero(), erro.what());
        fim_ = true;
    }
    if (novas.empty()) return;
    const int primeira = static_cast<int>(linhas_.size());
    // The last index is inclusive: with 64 rows held and 36 new ones, rows 64 to 99 are announced.
    // An empty buffer has returned above, as it has no valid range.
    beginInsertRows({}, primeira, primeira + static_cast<int>(novas.size()) - 1);
    for (Linha& linha : novas)
        linhas_.push_back(std::move(linha));
    endInsertRows();
}

int ModeloLista::LinhaDaMarca(const QByteArray& marca) {
    if (marca.isEmpty()) return -1;
    if (paginas_) return paginas_->LinhaDaMarca(marca);
    for (size_t i = 0;; ++i) {
        if (i == linhas_.size()) {
            if (fim_) return -1;
            fetchMore({});
            // A fetch can end the list without adding a row, so the size is tested again before
            // indexing.
            if (i == linhas_.size()) return -1;
        }
        if (linhas_[i].marca == marca) return static_cast<int>(i);
    }
}

QByteArray ModeloLista::Marca(int linha) const {
    if (paginas_) return linha >= 0 && linha < paginas_->Linhas() ? paginas_->Marca(linha) : QByteArray();
    return linha >= 0 && linha < static_cast<int>(linhas_.size()) ? linhas_[static_cast<size_t>(linha)].marca
                                                                  : QByteArray();
}

void ModeloLista::LeTudo() {
    // This ends because each fetchMore either adds rows or sets fim_.
    while (!fim_)
        fetchMore({});
}

} // namespace zov::shell
