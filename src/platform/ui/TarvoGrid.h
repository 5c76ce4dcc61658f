#pragma once

#include "platform/ui/FonteGrade.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>

namespace zov::platform {

// A grid column: what it shows and how.
struct ColunaGrade {
    QString Caption;
    int Tipo = 0;        // kind, with the field controller's codes: 0 text, 1 number, 2 date, 5 yes/no
    int Largura = 100;   // pixels
    bool Visible = true;
    QString DataField;   // the field it shows
    bool Direita = false; // right-aligned (numbers)
    bool Maiusculas = false; // kept in capitals: its cell editor shows capitals as they are typed
    // The text shown for a value; the value's own text when empty.
    std::function<QString(const QVariant&)> Formata;
};

class ModeloGrade;

// The data grid of the entry windows and tools, on Qt's table view. Bound mode: it shows the rows of a FonteGrade (the
// browse grid over a window's record set); the row the user moves to is reported with the previous
// row's bookmark, and the write and delete requests go to the window, which answers with a status.
// Unbound criterion mode (the detail grids): the cells are edited in place and each edit is handed
// to the window as a value for the row (EditaCelula), which keeps the rows itself.
class TarvoGrid : public QTableView {
    Q_OBJECT

public:
    explicit TarvoGrid(QWidget* parent = nullptr);
    ~TarvoGrid() override;

    void DefineColunas(const QList<ColunaGrade>& colunas);
    const QList<ColunaGrade>& Colunas() const;
    int Cols() const { return static_cast<int>(Colunas().size()); }
    void ColumnVisible(int coluna, bool visivel);

    // The rows shown; the grid keeps the source alive.
    void DefineFonte(std::shared_ptr<FonteGrade> fonte);
    FonteGrade* DataSource() const { return fonte_.get(); }
    std::shared_ptr<FonteGrade> Fonte() const { return fonte_; }

    // Reads the rows again from the source and shows them, keeping the current row by its bookmark
    // (an unbound grid keeps the current cell, the new row's place included).
    void ReBind();
    // Redraws the rows already read.
    void Refresh();

    // The current row's bookmark (empty when none); setting it moves there without RowColChange
    // and selects that row alone; the current row itself leaves the selection as it is (the other
    // rows the user selected stay selected).
    QByteArray Bookmark() const;
    void Bookmark(const QByteArray& marca);
    // The bookmarks of the selected rows.
    QList<QByteArray> SelBookmarks() const;

    // Rows may be added, deleted or updated by the user (the window's rights, the edit lock).
    bool AllowAddNew = false;
    bool AllowDelete = true;
    bool AllowUpdate = true;
    // Unbound criterion mode: cells are edited in place (when AllowUpdate) and each edit is handed to
    // EditaCelula.
    bool Desvinculada = false;
    // A column whose values are wider than it widens to them as far as the room the grid leaves
    // empty right of its columns, when rows are read and when the grid grows (the detail grids,
    // whose few rows are read whole).
    bool AlargaAosValores = false;
    // A grid among a form's boxes (a detail grid): Tab goes on from its last cell to the next box
    // and Shift+Tab back from its first cell, from an open editor too (Ctrl+End then Tab leaves from
    // anywhere). Otherwise Tab goes round the cells and never leaves.
    bool SaiComTab = false;
    // A change not yet written; 0 bound, 1 re-established, 2 to re-establish when next shown.
    bool DataChanged = false;
    int EstabStatus = 0;

    // Unbound mode: the edit of a cell; answers whether it was taken.
    std::function<bool(int linha, int coluna, const QVariant& valor)> EditaCelula;
    // Bound mode: the row of bookmark marca is written with the text the user typed into column
    // coluna (the window writes the record and reads the rows again). False keeps the user editing:
    // the cell's editor opens again with the text typed, so nothing typed is lost. Cells are
    // editable in bound mode only while this is set and AllowUpdate holds.
    std::function<bool(const QByteArray& marca, int coluna, const QString& texto)> GravaLinha;

    // True while a cell's editor is open.
    bool EmEdicao() const { return state() == QAbstractItemView::EditingState; }
    // Hands the open cell editor's text to the rows, as Enter does, and closes the editor; every
    // save does this first, so that a value still being typed is the value saved. False when the
    // rows refused the text (already told); true when it was taken or no editor was open.
    bool ConfirmaEdicao();
    // ConfirmaEdicao on every grid of a window; false when any refused.
    static bool ConfirmaEdicoes(QWidget* janela);

    // While the window asks a question (Cancelar's), the cell editors keep what they hold: the box
    // that asks takes the focus, and an editor losing it would hand its text to the rows, a refusal
    // being told again over the question. Held for the life of the object; when it ends, the editor
    // that had the focus has it again, with its text and its cursor, so that the next key goes on
    // typing the cell (the window, losing the focus to the box, gave it to the grid, which takes no
    // key while one of its cells is being edited).
    class EdicoesRetidas {
    public:
        explicit EdicoesRetidas(QWidget* janela);
        ~EdicoesRetidas();
        EdicoesRetidas(const EdicoesRetidas&) = delete;
        EdicoesRetidas& operator=(const EdicoesRetidas&) = delete;

    private:
        QList<QPointer<TarvoGrid>> grades_;
        QPointer<QWidget> editorComFoco_; // the open editor that had the focus when the question began
    };
    // Closes the open cell editor of every grid of a window without handing its text to the rows
    // (what Cancelar drops). An editor the window would give the focus back to leaves it to its grid.
    static void DescartaEdicoes(QWidget* janela);

    // Bound mode: writes the edit of a cell once the editor has closed (called queued by the model).
    void GravaCelula(const QByteArray& marca, int coluna, const QString& texto);

    // The columns chosen by their titles, first and last; -1 when none is (any other change of
    // the selection, a row's included, drops them).
    int SelStartCol() const { return selInicioCol_; }
    int SelEndCol() const { return selFimCol_; }

    // Whether a cell's text is drawn whole in its column; a cut one carries the whole text as its
    // tool tip.
    bool CabeNaColuna(const QString& texto, int coluna) const;
    // The width a column needs to draw this text whole in its cells.
    int LarguraParaTexto(const QString& texto) const;

signals:
    // The current row changed; marcaAnterior is the bookmark of the row left.
    void RowColChange(const QByteArray& marcaAnterior);
    // The user asked for the current row to be deleted (Delete key); status 1 keeps the row.
    void PedeExclusao();
    // The right button was pressed on the grid, at this screen point.
    void MenuPedido(const QPoint& lugar);
    // The columns moved (scroll, resize): the filter boxes follow.
    void ColunasMovidas();

protected:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool focusNextPrevChild(bool adiante) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& indice,
                                                         const QEvent* evento = nullptr) const override;
    void mousePressEvent(QMouseEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void AoMudarLinha(const QModelIndex& atual, const QModelIndex& anterior);
    // Makes the cell current (none when linha is -1), its row alone selected, without RowColChange.
    void VaiPara(int linha, int coluna);
    // A click on a column's title selects the column (with Shift, the columns from the last one
    // clicked): the column commands (total, delete) act on the selected columns only.
    void SelecionaColunas(int coluna);
    // The width of a column's heading with its margins: a column is never narrower.
    int LarguraDoTitulo(int coluna) const;
    void AlargaColunas();
    // Whether the current cell is the grid's last (forward) or first cell, as Tab goes through them.
    bool NaPontaDasCelulas(bool adiante) const;
    bool selecionandoColunas_ = false;
    int selInicioCol_ = -1;
    int selFimCol_ = -1;

    ModeloGrade* modelo_;
    std::shared_ptr<FonteGrade> fonte_;
    bool movendo_ = false;
    int ancoraColuna_ = -1;
    bool retida_ = false; // the editor keeps its text: a question of the window is open
    QPointer<QWidget> recusadoNoEditor_; // the editor whose text the rows have just refused
};

} // namespace zov::platform
