#include "platform/ui/TarvoGrid.h"

#include "platform/ui/MaiusculasAoDigitar.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace zov::platform {

class ModeloGrade : public QAbstractTableModel {
public:
    explicit ModeloGrade(TarvoGrid& grade) : grade_(grade) {}

    int rowCount(const QModelIndex& pai) const override {
        return pai.isValid() || !grade_.DataSource() ? 0 : grade_.DataSource()->Linhas();
    }
    int columnCount(const QModelIndex& pai) const override {
        return pai.isValid() ? 0 : static_cast<int>(colunas.size());
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (!i.isValid() || !grade_.DataSource()) return {};
        const ColunaGrade& c = colunas[i.column()];
        if (papel == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter | (c.Direita ? Qt::AlignRight : Qt::AlignLeft));
        if (papel == Qt::ToolTipRole) return DicaDaCelula(i);
        if (papel != Qt::DisplayRole && papel != Qt::EditRole) return {};
        const QVariant v = grade_.DataSource()->Valor(i.row(), i.column());
        // A bound cell is edited as the text it shows, which the window's field reads as if typed.
        if (papel == Qt::EditRole && grade_.Desvinculada) return v;
        if (!v.isValid() || v.isNull()) return QString();
        return c.Formata ? c.Formata(v) : v.toString();
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o != Qt::Horizontal || papel != Qt::DisplayRole || secao >= colunas.size()) return {};
        return colunas[secao].Caption;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        if (grade_.AllowUpdate && (grade_.Desvinculada || grade_.GravaLinha)) f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& i, const QVariant& valor, int papel) override {
        if (papel == Qt::EditRole && !grade_.Desvinculada) return GravaVinculada(i, valor.toString());
        if (papel != Qt::EditRole || !grade_.EditaCelula) return false;
        if (!grade_.EditaCelula(i.row(), i.column(), valor)) {
            recusada = true;
            return false;
        }
        emit dataChanged(index(i.row(), 0), index(i.row(), columnCount({}) - 1));
        return true;
    }
    void Recomeca() {
        beginResetModel();
        endResetModel();
    }
    void Redesenha() {
        if (rowCount({}) > 0) emit dataChanged(index(0, 0), index(rowCount({}) - 1, columnCount({}) - 1));
    }

    QList<ColunaGrade> colunas;
    bool recusada = false; // the last edit handed to EditaCelula was refused

private:
    // A value cut at its cell's edge is read whole in the cell's tip, one hover away.
    QVariant DicaDaCelula(const QModelIndex& i) const {
        const QString texto = data(i, Qt::DisplayRole).toString();
        if (texto.isEmpty() || grade_.CabeNaColuna(texto, i.column())) return {};
        return texto;
    }

    // The write waits until the editor has closed: the window reads the rows again afterwards,
    // which must not happen under an open editor.
    bool GravaVinculada(const QModelIndex& i, const QString& texto) {
        if (!grade_.GravaLinha || !grade_.DataSource()) return false;
        if (texto == data(i, Qt::DisplayRole).toString()) return true;
        const QByteArray marca = grade_.DataSource()->Marca(i.row());
        const int coluna = i.column();
        QTimer::singleShot(0, &grade_, [grade = &grade_, marca, coluna, texto] { grade->GravaCelula(marca, coluna, texto); });
        return true;
    }

    TarvoGrid& grade_;
};

namespace {

// The cells' editors as Qt makes them; a column kept in capitals shows them as they are typed.
class EditorDaGrade : public QStyledItemDelegate {
public:
    explicit EditorDaGrade(TarvoGrid& grade) : QStyledItemDelegate(&grade), grade_(grade) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        auto* caixa = qobject_cast<QLineEdit*>(editor);
        if (caixa && indice.column() < grade_.Cols() && grade_.Colunas()[indice.column()].Maiusculas)
            MaiusculasAoDigitar(*caixa);
        return editor;
    }

protected:
    // A right-aligned figure too wide for its cell loses its first digits behind an ellipsis
    // ("…456.789"): cut on the right it would read as a shorter number or a decimal ("123.4…").
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        if (indice.column() < grade_.Cols() && grade_.Colunas()[indice.column()].Direita)
            opcao->textElideMode = Qt::ElideLeft;
    }

private:
    TarvoGrid& grade_;
};

// The row markers down the grid's left edge. They show no text, so every section has the size of an
// empty one: it is measured once, not once for each of the two hundred rows a size hint samples
// whenever the rows are read again (a style measure each, a tenth of a due consult's opening).
class MarcadoresLinha : public QHeaderView {
public:
    explicit MarcadoresLinha(QWidget* pai) : QHeaderView(Qt::Vertical, pai) {
        // As the table view sets up its own vertical header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int secao) const override {
        if (!vazia_.isValid() || medidaEm_ != font() || estilo_ != style()) {
            vazia_ = QHeaderView::sectionSizeFromContents(secao);
            medidaEm_ = font();
            estilo_ = style();
        }
        return vazia_;
    }

private:
    // The size of an empty section, and the font and style it was measured in.
    mutable QSize vazia_;
    mutable QFont medidaEm_;
    mutable const QStyle* estilo_ = nullptr;
};

} // namespace

TarvoGrid::TarvoGrid(QWidget* parent) : QTableView(parent), modelo_(new ModeloGrade(*this)) {
    setVerticalHeader(new MarcadoresLinha(this));
    setModel(modelo_);
    setItemDelegate(new EditorDaGrade(*this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setHighlightSections(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TarvoGrid::AoMudarLinha);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TarvoGrid::ColunasMovidas);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TarvoGrid::SelecionaColunas);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!selecionandoColunas_)
            selInicioCol_ = selFimCol_ = -1;
    });
}

void TarvoGrid::SelecionaColunas(int coluna) {
    const int linhas = modelo_->rowCount(QModelIndex());
    if (linhas <= 0 || coluna < 0)
        return;
    const bool estende = (QApplication::keyboardModifiers() & Qt::ShiftModifier) && ancoraColuna_ >= 0;
    if (!estende)
        ancoraColuna_ = coluna;
    const int primeira = std::min(ancoraColuna_, coluna);
    const int ultima = std::max(ancoraColuna_, coluna);
    selecionandoColunas_ = true;
    selectionModel()->select(QItemSelection(modelo_->index(0, primeira), modelo_->index(linhas - 1, ultima)),
                             QItemSelectionModel::ClearAndSelect);
    selecionandoColunas_ = false;
    selInicioCol_ = primeira;
    selFimCol_ = ultima;
}

TarvoGrid::~TarvoGrid() = default;

void TarvoGrid::DefineColunas(const QList<ColunaGrade>& colunas) {
    modelo_->colunas = colunas;
    modelo_->Recomeca();
    for (int i = 0; i < colunas.size(); ++i) {
        setColumnWidth(i, std::max(colunas[i].Largura, LarguraDoTitulo(i)));
        setColumnHidden(i, !colunas[i].Visible);
    }
}

int TarvoGrid::LarguraDoTitulo(int coluna) const {
    const QHeaderView& cabecalho = *horizontalHeader();
    int texto = 0;
    for (const QString& linha : modelo_->colunas[coluna].Caption.split(u'\n'))
        texto = std::max(texto, cabecalho.fontMetrics().horizontalAdvance(linha));
    return texto + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &cabecalho) + 2;
}

bool TarvoGrid::CabeNaColuna(const QString& texto, int coluna) const {
    // The cell's text stands inside the focus frame's margin and one pixel on each side.
    const int margem = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return fontMetrics().horizontalAdvance(texto) + margem <= columnWidth(coluna);
}

const QList<ColunaGrade>& TarvoGrid::Colunas() const {
    return modelo_->colunas;
}

void TarvoGrid::ColumnVisible(int coluna, bool visivel) {
    if (coluna < 0 || coluna >= modelo_->colunas.size()) return;
    modelo_->colunas[coluna].Visible = visivel;
    setColumnHidden(coluna, !visivel);
    emit ColunasMovidas();
}

void TarvoGrid::DefineFonte(std::shared_ptr<FonteGrade> fonte) {
    fonte_ = std::move(fonte);
    modelo_->Recomeca();
}

void TarvoGrid::ReBind() {
    const QModelIndex antes = currentIndex();
    const QByteArray marca = Bookmark();
    movendo_ = true;
    if (fonte_) fonte_->Rele();
    modelo_->Recomeca();
    movendo_ = false;
    // An unbound grid keeps the very cell the user stands on, also on the place for a new row (the
    // row without a bookmark): what is typed next goes where it was aimed.
    const int linha = Desvinculada && fonte_ && antes.isValid() ? fonte_->LinhaDaMarca(marca) : -1;
    if (linha >= 0)
        VaiPara(linha, antes.column());
    else
        Bookmark(marca);
    EstabStatus = 1;
    if (AlargaAosValores) AlargaColunas();
}

void TarvoGrid::resizeEvent(QResizeEvent* evento) {
    QTableView::resizeEvent(evento);
    if (AlargaAosValores) AlargaColunas();
}

// The text's margins, the grid line and the fraction of a pixel a laid-out text may pass its
// rounded width by: the cell draws the text whole, not elided.
int TarvoGrid::LarguraParaTexto(const QString& texto) const {
    const int margem = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 3;
    return fontMetrics().horizontalAdvance(texto) + margem;
}

void TarvoGrid::AlargaColunas() {
    auto fimDasColunas = [this] {
        int fim = 0;
        for (int c = 0; c < modelo_->columnCount({}); ++c)
            if (!isColumnHidden(c)) fim = std::max(fim, columnViewportPosition(c) + columnWidth(c));
        return fim;
    };
    for (int c = 0; c < modelo_->columnCount({}); ++c) {
        if (isColumnHidden(c)) continue;
        int precisa = 0;
        for (int l = 0; l < modelo_->rowCount({}); ++l)
            precisa = std::max(precisa, LarguraParaTexto(modelo_->index(l, c).data().toString()));
        const int livre = viewport()->width() - fimDasColunas();
        const int cresce = std::min(precisa - columnWidth(c), livre);
        if (cresce > 0) setColumnWidth(c, columnWidth(c) + cresce);
    }
}

void TarvoGrid::Refresh() {
    modelo_->Redesenha();
}

QByteArray TarvoGrid::Bookmark() const {
    const int linha = currentIndex().row();
    return fonte_ && linha >= 0 && linha < fonte_->Linhas() ? fonte_->Marca(linha) : QByteArray();
}

void TarvoGrid::Bookmark(const QByteArray& marca) {
    if (!fonte_) return;
    const int linha = marca.isEmpty() ? -1 : fonte_->LinhaDaMarca(marca);
    // The row the grid already stands on: the selection is left as it is. The window shows its
    // record again on every move of the grid's current row, also in the middle of a Ctrl or Shift
    // click, which sets the selection itself afterwards (the rows the user chose, that the graph
    // and the print read).
    if (linha >= 0 && linha == currentIndex().row()) return;
    VaiPara(linha, std::max(0, currentIndex().column()));
}

void TarvoGrid::VaiPara(int linha, int coluna) {
    movendo_ = true;
    if (linha < 0) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    } else {
        const QModelIndex i = modelo_->index(linha, coluna);
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(i);
    }
    movendo_ = false;
}

QList<QByteArray> TarvoGrid::SelBookmarks() const {
    QList<QByteArray> marcas;
    if (!fonte_) return marcas;
    for (const QModelIndex& i : selectionModel()->selectedRows()) marcas.append(fonte_->Marca(i.row()));
    return marcas;
}

void TarvoGrid::AoMudarLinha(const QModelIndex& atual, const QModelIndex& anterior) {
    if (movendo_ || atual.row() == anterior.row() || !fonte_) return;
    const int linha = anterior.row();
    emit RowColChange(linha >= 0 && linha < fonte_->Linhas() ? fonte_->Marca(linha) : QByteArray());
}

void TarvoGrid::GravaCelula(const QByteArray& marca, int coluna, const QString& texto) {
    if (!GravaLinha || GravaLinha(marca, coluna, texto) || !fonte_) return;
    const int linha = fonte_->LinhaDaMarca(marca);
    if (linha < 0) return;
    const QModelIndex celula = modelo_->index(linha, coluna);
    movendo_ = true;
    setCurrentIndex(celula);
    movendo_ = false;
    setFocus();
    edit(celula);
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(celula) ? indexWidget(celula) : focusWidget()))
        editor->setText(texto);
}

bool TarvoGrid::ConfirmaEdicao() {
    if (!EmEdicao()) return true;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return true;
    modelo_->recusada = false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !modelo_->recusada;
}

bool TarvoGrid::ConfirmaEdicoes(QWidget* janela) {
    if (!janela) return true;
    bool aceitas = true;
    for (TarvoGrid* grade : janela->findChildren<TarvoGrid*>())
        aceitas = grade->ConfirmaEdicao() && aceitas;
    return aceitas;
}

TarvoGrid::EdicoesRetidas::EdicoesRetidas(QWidget* janela) {
    if (!janela) return;
    const QWidget* foco = QApplication::focusWidget();
    for (TarvoGrid* grade : janela->findChildren<TarvoGrid*>()) {
        grade->retida_ = true;
        grades_.append(grade);
        QWidget* editor = grade->EmEdicao() ? grade->indexWidget(grade->currentIndex()) : nullptr;
        if (editor && foco && (editor == foco || editor->isAncestorOf(foco))) editorComFoco_ = editor;
    }
}

TarvoGrid::EdicoesRetidas::~EdicoesRetidas() {
    for (const QPointer<TarvoGrid>& grade : grades_)
        if (grade) grade->retida_ = false;
    // Given while the box may still hold the focus: the window hands it to the editor when it is
    // active again.
    if (editorComFoco_ && editorComFoco_->isVisible()) editorComFoco_->setFocus(Qt::OtherFocusReason);
}

void TarvoGrid::DescartaEdicoes(QWidget* janela) {
    if (!janela) return;
    for (TarvoGrid* grade : janela->findChildren<TarvoGrid*>()) {
        if (!grade->EmEdicao()) continue;
        QWidget* editor = grade->indexWidget(grade->currentIndex());
        if (!editor) continue;
        // The view gives its focus back only from an editor holding it now, not from one its window
        // would give it to on becoming active again (a question's box still up).
        const QWidget* focoDaJanela = editor->window()->focusWidget();
        const bool comFoco = focoDaJanela && (focoDaJanela == editor || editor->isAncestorOf(focoDaJanela));
        grade->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        if (comFoco) grade->setFocus(Qt::OtherFocusReason);
    }
}

void TarvoGrid::commitData(QWidget* editor) {
    if (retida_) return;
    modelo_->recusada = false;
    QTableView::commitData(editor);
    recusadoNoEditor_ = modelo_->recusada ? editor : nullptr;
}

void TarvoGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) {
    if (retida_) return;
    // A text the rows refused (told already) stays in its cell's editor for the correction, its
    // text selected, as a box keeps a refused value: closing it would lose what was typed, and a
    // new row begun by it. Esc, or the window dropping its edits, still closes it.
    if (editor && editor == recusadoNoEditor_ && dica != QAbstractItemDelegate::RevertModelCache) {
        recusadoNoEditor_ = nullptr;
        editor->setFocus(Qt::OtherFocusReason);
        if (auto* caixa = qobject_cast<QLineEdit*>(editor)) caixa->selectAll();
        return;
    }
    recusadoNoEditor_ = nullptr;
    // Tab in the editor of the last cell (Shift+Tab in the first) leaves the grid, as from the cell.
    const bool sai = SaiComTab && ((dica == QAbstractItemDelegate::EditNextItem && NaPontaDasCelulas(true)) ||
                                   (dica == QAbstractItemDelegate::EditPreviousItem && NaPontaDasCelulas(false)));
    if (!sai) {
        QTableView::closeEditor(editor, dica);
        return;
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    QWidget::focusNextPrevChild(dica == QAbstractItemDelegate::EditNextItem);
}

bool TarvoGrid::NaPontaDasCelulas(bool adiante) const {
    const QModelIndex atual = currentIndex();
    if (!atual.isValid()) return true;
    const int n = model()->columnCount();
    int ponta = -1; // the last (first) column shown, in the view's order
    for (int i = 0; i < n && ponta < 0; ++i) {
        const int coluna = horizontalHeader()->logicalIndex(adiante ? n - 1 - i : i);
        if (!isColumnHidden(coluna)) ponta = coluna;
    }
    return atual.row() == (adiante ? model()->rowCount() - 1 : 0) && atual.column() == ponta;
}

void TarvoGrid::keyPressEvent(QKeyEvent* evento) {
    // F2 belongs to the window (the edit lock), never to the cell's own editor.
    if (evento->key() == Qt::Key_F2 && evento->modifiers() == Qt::NoModifier) {
        evento->ignore();
        return;
    }
    if (evento->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        if (AllowDelete) emit PedeExclusao();
        evento->accept();
        return;
    }
    QTableView::keyPressEvent(evento);
}

// Ctrl+Home and Ctrl+End go to the first and the last row; the row they reach is the current record
// and is marked as such. The view's extended selection would move there without selecting (Ctrl
// means "move only"), leaving no row marked.
QItemSelectionModel::SelectionFlags TarvoGrid::selectionCommand(const QModelIndex& indice,
                                                                const QEvent* evento) const {
    if (evento && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<const QKeyEvent*>(evento);
        if (tecla->modifiers() == Qt::ControlModifier &&
            (tecla->key() == Qt::Key_Home || tecla->key() == Qt::Key_End))
            return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return QTableView::selectionCommand(indice, evento);
}

// A grid hidden with the focus (its window going to the form) hands the focus on. The view alone
// would take it for Tab and move its current cell instead: from the last column to the next row,
// from the last row's to the first, and the record with it.
bool TarvoGrid::focusNextPrevChild(bool adiante) {
    if (isHidden() || (SaiComTab && NaPontaDasCelulas(adiante))) return QWidget::focusNextPrevChild(adiante);
    return QTableView::focusNextPrevChild(adiante);
}

void TarvoGrid::mousePressEvent(QMouseEvent* evento) {
    QTableView::mousePressEvent(evento);
    if (evento->button() == Qt::RightButton) emit MenuPedido(evento->globalPosition().toPoint());
}

void TarvoGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0) emit ColunasMovidas();
}

} // namespace zov::platform
