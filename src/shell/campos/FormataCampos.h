#pragma once

#include "shell/campos/BuscaDigitada.h"
#include "shell/campos/ListaFixa.h"
#include "shell/campos/Mascara.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

namespace zov::engine {
class Database;
class Recordset;
class TableDef;
} // namespace zov::engine

namespace zov::shell {

// The field controller: one per entry field, filter box or option button of a window. The window
// binds the controls at load (CtPri first, then DataType before Mask) and from then on the controller
// filters the keys typed into CtPri through the mask, formats the text when the field is left,
// converts between the text shown and Value, and remembers OriginalValue. It watches CtPri itself
// (key presses, focus, mouse presses, changes), the look-up button CtBot and the scroll bar CtScr.
//
// Properties are read as Name() and written as Name(value). The controller never shows a message: a
// text that is not a valid value simply yields the empty value of its type.
class FormataCampos : public QObject {
    Q_OBJECT

public:
    explicit FormataCampos(QObject* parent = nullptr);
    ~FormataCampos() override;

    // --- Bound controls -------------------------------------------------------------------------
    // The field: a line edit (types 0 to 3), a text edit (4 and 99), a check box (5) or an option
    // button (6). Takes Locked from the control's own read-only state and sets Visible.
    QWidget* CtPri() const { return ctPri_; }
    void CtPri(QWidget* controle);
    // Background or description label; for an option group the group's value label.
    QLabel* CtFdo() const { return ctFdo_; }
    void CtFdo(QLabel* rotulo);
    // Look-up button (list, calendar or calculator).
    QAbstractButton* CtBot() const { return ctBot_; }
    void CtBot(QAbstractButton* botao);
    // Step control of a type 3 number.
    QAbstractSlider* CtScr() const { return ctScr_; }
    void CtScr(QAbstractSlider* barra);
    QLabel* CtTit() const { return ctTit_; }
    void CtTit(QLabel* rotulo) { ctTit_ = rotulo; }
    // Focus marker, painted in the focus colours.
    QWidget* CtShp() const { return ctShp_; }
    void CtShp(QWidget* forma) { ctShp_ = forma; }
    bool BrowseVisible() const { return ctBot_ != nullptr; }

    // --- Stored properties ----------------------------------------------------------------------
    int DataType() const { return dataType_; }
    // Set before Mask: the mask is analysed for the type it has then.
    void DataType(int tipo) {
        dataType_ = tipo;
        mascara_.Tipo = tipo;
    }
    QString Mask() const { return mask_; }
    // Stores the mask and analyses it; the control's MaxLength becomes the working mask's length
    // when the mask has no "@" flag (not for memos).
    void Mask(const QString& mascara);
    QString StuffChar() const { return stuffChar_; }
    void StuffChar(const QString& caracter) { stuffChar_ = caracter; }
    bool SelectOnFocus() const { return selectOnFocus_; }
    void SelectOnFocus(bool selecionar) { selectOnFocus_ = selecionar; }
    void FormatLostFocus(bool formatar) { formatLostFocus_ = formatar; }
    // The box takes the mask's first places alone (a posting number's month, or month and day, to
    // select by): a text that stops short of the mask is no refusal.
    void AceitaParcial(bool aceita) { aceitaParcial_ = aceita; }
    QString Tag() const { return tag_; }
    void Tag(const QString& tag) { tag_ = tag; }
    QVariant BookMark() const { return bookMark_; }
    void BookMark(const QVariant& marca) { bookMark_ = marca; }
    QColor ColorOnFocus() const { return colorOnFocus_; }
    void ColorOnFocus(const QColor& cor) { colorOnFocus_ = cor; }
    QColor ColorNoFocus() const { return colorNoFocus_; }
    void ColorNoFocus(const QColor& cor) { colorNoFocus_ = cor; }
    // 0 solid, 1 transparent.
    int FillStyleOnFocus() const { return fillStyleOnFocus_; }
    void FillStyleOnFocus(int estilo) { fillStyleOnFocus_ = estilo; }
    int FillStyleNoFocus() const { return fillStyleNoFocus_; }
    void FillStyleNoFocus(int estilo) { fillStyleNoFocus_ = estilo; }
    // 0 left, 1 right, 2 centre.
    int Alignment() const { return alignment_; }
    void Alignment(int alinhamento);
    // True when no CtPri is bound, when CtPri carries the read-only mark, or when set True. Set True
    // (a box the window fills itself) it also takes the box out of the Tab and Enter order.
    bool Locked() const;
    void Locked(bool travado);
    bool Visible() const { return visible_; }
    void Visible(bool visivel);
    bool Enabled() const;
    void Enabled(bool habilitado);
    // Index in the database table of the database OpenRecordSet uses; 0 the main database.
    int QualBD() const { return qualBD_; }
    void QualBD(int indice) { qualBD_ = indice; }

    // --- Value and text -------------------------------------------------------------------------
    // The typed value: types 0 and 4 the text; 1 and 3 a zov::Decimal (0 for an empty text); 2 a
    // QDate (QDateTime for a time) or Null; 5 and 6 the control's value; a fixed list of type 1 the
    // position chosen (-1 none); a record-set list vgValueAtual; type 99 Null.
    QVariant Value() const;
    // Shows a value; PriVez is True meanwhile. With SetOriginalValue True the value is also kept as
    // OriginalValue. A value that cannot be shown (outside the scroll bar's range, a list position
    // below -1) changes nothing and leaves SetOriginalValue True.
    void Value(const QVariant& valor);
    // texto as it would stand in an empty box after the user typed it: the mask's case and
    // characters applied, refused characters dropped (a cell edited in a grid is taken so).
    QString TextoDigitado(const QString& texto) const;
    // CtPri's text (caption of an option button).
    QString Text() const;
    // Writes a text, formatted unless empty; the window sees it as an edit.
    void Text(const QString& texto);
    // The text formatted for display by the field's type and mask.
    QString FormatText(const QString& texto) const;
    // Why the box's text is no value the box takes, named by its caption: a date that is no day of
    // the calendar ("31/02/2026"), a box of digits and literals left unfilled ("0831" in
    // "99999-9999"). Empty for an empty text, a text that fits, a list, a code the fill character
    // completes.
    QString ForaDoFormato() const;
    // Whether the box still shows the stored value guardado as it shows it: a number cut to its
    // mask's decimals, a text cut to the box's length. Such a box has changed nothing.
    bool MostraGuardado(const QVariant& guardado) const;
    QVariant OriginalValue() const { return originalValue_; }
    bool SetOriginalValue() const { return setOriginalValue_; }
    void SetOriginalValue(bool guardar) { setOriginalValue_ = guardar; }
    // True while the controller itself writes into CtPri; the window ignores changes meanwhile.
    bool PriVez() const { return priVez_; }

    // --- Forwarded properties -------------------------------------------------------------------
    int MaxLength() const;
    void MaxLength(int tamanho);
    // A box takes no more characters than its table field holds: for a text box (not a list) whose
    // mask sets no length (a mask of flags, or none) or a longer one, the length becomes tamanho.
    // tamanho 0 or below changes nothing.
    void LimitaAoCampo(int tamanho);
    QString Caption() const;
    void Caption(const QString& titulo);
    // The name a refusal on the status line gives the box when no caption label is bound (CtTit):
    // the window's caption of the field.
    void NomeDoCampo(const QString& nome) { nomeDoCampo_ = nome; }
    QColor CaptionColor() const;
    void CaptionColor(const QColor& cor);
    QFont CaptionFont() const;
    void CaptionFont(const QFont& fonte);
    QFont Font() const;
    void Font(const QFont& fonte);
    QColor BackColor() const;
    void BackColor(const QColor& cor);
    QColor ForeColor() const;
    void ForeColor(const QColor& cor);
    QString PasswordChar() const;
    void PasswordChar(const QString& caracter);
    QString SelText() const;
    void SelText(const QString& texto);
    int SelStart() const;
    void SelStart(int inicio);
    int SelLength() const;
    void SelLength(int tamanho);
    int Height() const;
    void Height(int altura);
    // CtFdo's when bound, else CtPri's.
    int Width() const;
    void Width(int largura);
    // With CtFdo, moving the field moves the label there and CtPri by the same amount.
    int Left() const;
    void Left(int x);
    int Top() const;
    void Top(int y);
    // CtScr's; without it 0 and 32767, and 0 for the steps.
    int Min() const;
    void Min(int valor);
    int Max() const;
    void Max(int valor);
    int SmallChange() const;
    void SmallChange(int valor);
    int LargeChange() const;
    void LargeChange(int valor);
    QString Name() const;
    // The control's index in its array (the dynamic property "Index"); -1 without one.
    int Index() const;
    // CtPri's "DataField" property; CtFdo's when CtPri has none.
    QString DataField() const;
    void SetFocus();

    // --- Look-up data (the pop-ups that show them are built on these) ---------------------------
    QString ListFields() const { return listFields_; }
    // Stores the items of a fixed list ("a|b") or the fields shown by a record-set list; a field
    // with a list has no mask.
    void ListFields(const QString& campos);
    QString BoundColumn() const { return boundColumn_; }
    void BoundColumn(const QString& campo) { boundColumn_ = campo; }
    QString IndexBound() const { return indexBound_; }
    QString IndexField() const { return indexField_; }
    QString RowSource() const { return rowSource_; }
    void RowSource(const QString& fonte) { rowSource_ = fonte; }
    QString Filter() const { return filter_; }
    // Stores and parses the conditions ("CAMPO = 'valor' AND ...") when the text changed.
    void Filter(const QString& filtro);
    // Takes over the look-up record set (the caller's pointer is empty afterwards).
    engine::Recordset* RecordSource() const { return vgRsLista.get(); }
    void RecordSource(std::unique_ptr<engine::Recordset>& registros);
    // Takes over the look-up table definition and finds IndexBound and IndexField in it.
    engine::TableDef* TableDef() const;
    void TableDef(std::unique_ptr<engine::TableDef>& tabela);
    // A dynaset of sql on database QualBD. Throws the engine's DbError; std::runtime_error when no
    // database resolver is installed.
    std::unique_ptr<engine::Recordset> OpenRecordSet(const QString& sql) const;
    // The same with values for the "?" marks of sql (bound, never written into the text).
    std::unique_ptr<engine::Recordset> OpenRecordSet(const QString& sql, const QVariantList& valores) const;
    // The database OpenRecordSet uses (QualBD); null when none is open or no resolver is installed.
    engine::Database* BancoDaConsulta() const;
    // The program's database table as the controllers reach it: index to open database, or null.
    static void DefineBancos(std::function<engine::Database*(int)> bancos);
    // True when the field has a record-set list.
    bool ComLstExt() const;

    void AddItem(const QString& item);
    void Clear();
    QString List(int posicao) const;
    void List(int posicao, const QString& texto);
    int ListIndex() const;
    void ListIndex(int posicao);
    int ListCount() const { return static_cast<int>(lista_.Itens.size()); }
    // A record-set list reads its record set again (a dynaset is queried again) and shows the
    // field's value anew; a fixed list is filled again from ListFields.
    void Refresh();
    // The item of the fixed list selected now; -1 when none.
    int ItemSelecionado() const { return lista_.Selecionado; }

    // --- State the pop-ups read and keep ---------------------------------------------------------
    // The analysed mask (digit counts of a number, the working mask).
    const Mascara& MascaraAnalisada() const { return mascara_; }
    // True from GotFocus to the end of LostFocus.
    bool TemFoco() const { return temFoco_; }
    // Set when a pop-up of the field is shown; cleared by the next LostFocus.
    bool PopupAberto() const { return popupAberto_; }
    void PopupAberto(bool aberto) { popupAberto_ = aberto; }
    // True once the field has opened the shared calculator.
    bool UsouCalculadora() const { return usouCalculadora_; }

    std::unique_ptr<engine::Recordset> vgRsLista;
    std::unique_ptr<engine::TableDef> vgTableLista;
    bool vgTpTabela = false;
    QVariant vgValueAtual;
    int vgNaoEClick = 0;

    // Parsed Filter of a table-type record-set list: conditions 0 to UltimoFiltro (-1 none).
    std::array<QString, 10> CamposFiltro;
    std::array<QVariant, 10> ValoresFiltro;
    int UltimoFiltro = -1;

    // --- Events, as the controller receives them from CtPri -------------------------------------
    void GotFocus();
    // True when the field left is the window's last field while Save is available.
    bool LostFocus(Qt::FocusReason razao = Qt::OtherFocusReason);
    // KeyAscii becomes 0 when the key must not reach the control.
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    // True when the change counts as an edit.
    bool Change();
    void MouseDown();
    void ScrChange();
    // The look-up button.
    void botClick();

signals:
    // A change of the field that counts as an edit (not while PriVez).
    void Alterado();
    // The window's last field was left while Save is available: the window moves to Save.
    void SaiuDoUltimoCampo();
    // The user left the date box (Tab, Shift+Tab, a click) holding no day of the calendar.
    void DataRecusadaAoSair();
    // The look-up button asks for a pop-up placed at this screen point (the field's top-left).
    void OfereceLista(QPoint lugar);
    void OfereceCalendario(QPoint lugar);
    void OfereceCalculadora(QPoint lugar);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // Hooks of the pop-ups. Each passes the call to the program's pop-ups (PopupsCampo) when they
    // are installed; the openers also emit the matching signal. Without pop-ups the answers are
    // "nothing".
    virtual void AbreLista(QPoint lugar);
    virtual void AbreCalendario(QPoint lugar);
    virtual void AbreCalculadora(QPoint lugar);
    // Display text of a bound value of the record-set list; empty when not found.
    virtual QString SelecionaItem(const QVariant& valor);
    // Typed search in the record-set list; returns the search text to keep.
    virtual QString PesquisaLista(const QString& texto);
    // Up (-1) or Down (+1) in the record-set list.
    virtual void MoveLista(int passo);
    // Builds the list's grid columns; false drops the record set.
    virtual bool EncheLstRs();

private:
    bool SomenteLeitura() const;
    bool ControleSomenteLeitura() const;
    void AnalisaMascara();
    int FiltraTecla(int codigo, int tecla);
    void Cola();
    void MoveFoco(bool adiante);
    void PintaForma(bool comFoco);
    void PreparaLista();
    void PreparaFiltroLista();
    void PoeItem(int posicao);
    void KeyDownLista(int& keyCode);
    QVariant ValorVazio() const;
    bool MostraValor(const QVariant& valor);
    bool TeclaDeNavegacao(int keyCode) const;
    int ItemMostrado() const;
    bool SelecionaAoClicar() const;
    bool PonteiroSobreAuxiliares() const;
    void TrataTecla(QKeyEvent* evento, bool& consumido);

    QPointer<QWidget> ctPri_;
    QPointer<QLabel> ctFdo_;
    QPointer<QAbstractButton> ctBot_;
    QPointer<QAbstractSlider> ctScr_;
    QPointer<QLabel> ctTit_;
    QPointer<QWidget> ctShp_;

    int dataType_ = 0;
    QString mask_;
    void RecusaTravado() const;
    // tecla: a typed key (what the box holds stays, and is named); else a paste, refused whole.
    void RecusaSemLugar(int limite, bool tecla);
    QString NomeNaRecusa() const;
    void AvisaAoSair();
    // Shows a refusal of this box on the status line (deSaida: of its whole value, told on leaving).
    void MostraRecusa(const QString& motivo, bool deSaida, bool mostra = true);
    void RetiraRecusa();
    // The box's text changed as typed or pasted (corrige: by an erasure or over a selection).
    void AceitouMudanca(bool corrige);
    // The refusal this box told last, withdrawn once a key changes the box.
    QString recusaMostrada_;
    // That refusal spoke of the value left in the box: any change of it makes it untrue.
    bool recusaDeSaida_ = false;
    QString stuffChar_;
    QString listFields_;
    QString boundColumn_;
    QString indexBound_;
    QString indexField_;
    QString rowSource_;
    QString filter_;
    QString tag_;
    bool selectOnFocus_ = true;
    bool formatLostFocus_ = true;
    bool aceitaParcial_ = false;
    bool locked_ = false;
    std::optional<Qt::FocusPolicy> politicaAntesDeTravar_; // set while Locked(true) keeps CtPri out of the Tab order
    bool setOriginalValue_ = false;
    QColor colorOnFocus_ = QColor(0, 255, 0);
    QColor colorNoFocus_ = QColor(255, 0, 0);
    int fillStyleOnFocus_ = 0;
    int fillStyleNoFocus_ = 0;
    int alignment_ = 0;
    bool visible_ = false;
    int qualBD_ = 0;
    QVariant bookMark_;
    QVariant originalValue_;
    bool priVez_ = false;

    Mascara mascara_;
    ListaFixa lista_;
    BuscaDigitada textoBusca_;
    bool usouCalculadora_ = false;
    bool temFoco_ = false;
    bool popupAberto_ = false;
    // The focus came with a mouse press, which must not undo the selection GotFocus made; the
    // press and its drag are kept from the box.
    bool cliqueDeEntrada_ = false;
    bool cliqueRetido_ = false;
    // The box as the last key left it, with FiltroTecla's FracaoRecusada and MilharComoDecimal.
    bool fracaoRecusada_ = false;
    bool milharComoDecimal_ = false;
    QString textoFracao_;
    int caretFracao_ = 0;
    QString nomeDoCampo_;
    // The box as the last refused key left it: the keys typed on into it are not told again while
    // the status line still shows that refusal.
    QString textoRecusado_;
    int caretRecusado_ = -1;
};

} // namespace zov::shell
