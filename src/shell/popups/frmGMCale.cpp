/*
 * Runs the pop-up of one field in three forms: a calendar (0), a list of fixed texts (1) and a
 * grid over a record set (2). AbreLista and AbreCalendario choose the form with IniciaCale, fill
 * it and show it through Mostra; a choice is written into the field and Fecha hides the window and
 * returns the focus. The grid and registros_ have separate positions, tied together by bookmarks,
 * so code moves the record set to a row before it reads the row's value and text. vgNaoEClick is
 * -2 during those writes and makes PegaSelecao return at once.
 */
#include "shell/popups/frmGMCale.h"

#include "core/base/Datas.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/FormatoCampo.h"
#include "shell/campos/TipoCampo.h"
#include "shell/campos/AtalhoDoMenu.h"
#include "shell/popups/CalendarioMes.h"
#include "shell/popups/PosicaoPopup.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace zov::shell {

namespace {

// Tallest list in rows; beyond it the list scrolls. It is also the limit up to which the rows of a
// filtered table are counted.
constexpr int kLinhasVisiveis = 8;

// True for a key that adds a letter to a typed search: exactly one printable character without
// Ctrl or Alt. Shift is allowed, so capitals count, while Ctrl+C or a Tab does not.
bool EhTextoDeBusca(const QKeyEvent* evento) {
    const QString texto = evento->text();
    return texto.size() == 1 && texto.at(0).isPrint() && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// The window belongs to one field for life through campo_, while ctTransfer_ is set anew by Mostra
// and goes back to null on hiding. txtSele_ is a child of the grid's viewport, so the cell
// rectangles the grid gives can be used for it unchanged.
frmGMCale::frmGMCale(FormataCampos& campo)
    : QWidget(nullptr, Qt::Popup), ctTransfer_(&campo), campo_(campo), registros_(campo), modelo_(registros_),
      lst_(new QListWidget(this)), grdLst_(new QTableView(this)), txtSele_(new QLabel(grdLst_->viewport())),
      labMouse_(new QWidget(this)) {
    setObjectName(QStringLiteral("frmGMCale"));
    lst_->setObjectName(QStringLiteral("lst"));
    grdLst_->setObjectName(QStringLiteral("grdLst"));
    txtSele_->setObjectName(QStringLiteral("txtSele"));
    labMouse_->setObjectName(QStringLiteral("labMouse"));
    lst_->installEventFilter(this);
    lst_->setFont(campo.Font());
    connect(lst_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { EscolheItem(lst_->row(item)); });

    grdLst_->setModel(&modelo_);
    grdLst_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLst_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLst_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLst_->verticalHeader()->hide();
    grdLst_->verticalHeader()->setDefaultSectionSize(grdLst_->fontMetrics().height() + 3);
    grdLst_->horizontalHeader()->setHighlightSections(false);
    grdLst_->setTabKeyNavigation(false);
    grdLst_->installEventFilter(this);
    connect(grdLst_, &QTableView::clicked, this, [this](const QModelIndex& indice) {
        VaiParaLinha(indice.row());
        PegaSelecao(true);
    });
    // The highlight of the typed text is placed by pixels over a cell, so scrolling or a changed
    // column width would leave it in the wrong place. This also fires when the code itself scrolls
    // the grid.
    connect(grdLst_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { LimpaBusca(); });
    connect(grdLst_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { LimpaBusca(); });

    txtSele_->hide();
    txtSele_->setAutoFillBackground(true);
    QPalette paleta = txtSele_->palette();
    paleta.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    paleta.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    txtSele_->setPalette(paleta);

    // The handle along the right edge: dragging it makes the list wider or narrower.
    labMouse_->setCursor(Qt::SizeHorCursor);
    labMouse_->installEventFilter(this);
    labMouse_->setFixedWidth(4);
}

// Shows the widget of one form and hides the others. The calendar is built the first time form 0
// is asked for and then kept; the edge handle is hidden with it, as its size is its own.
void frmGMCale::IniciaCale(int oq) {
    oqMostrar_ = oq;
    lst_->setFont(campo_.Font());
    lst_->setVisible(oq == 1);
    grdLst_->setVisible(oq == 2);
    labMouse_->setVisible(oq != 0);
    if (oq == 0 && !calendario_) {
        calendario_ = new CalendarioMes(this);
        calendario_->setObjectName(QStringLiteral("calendario"));
        connect(calendario_, &CalendarioMes::DiaEscolhido, this, &frmGMCale::EscolheDia);
        connect(calendario_, &CalendarioMes::Desistiu, this, &frmGMCale::Fecha);
    }
    if (calendario_) calendario_->setVisible(oq == 0);
}

void frmGMCale::Mostra(QSize tamanho, const QRect& campo, bool aDireita) {
    setGeometry(QRect(LugarDoPopup(campo, tamanho, aDireita ? Alinhamento::Direita : Alinhamento::Esquerda), tamanho));
    // hideEvent cleared this pointer and disabled the window, so both are restored at each
    // showing.
    ctTransfer_ = &campo_;
    campo_.PopupAberto(true);
    setEnabled(true);
    show();
    activateWindow();
    QWidget* foco = oqMostrar_ == 0 ? static_cast<QWidget*>(calendario_)
                    : oqMostrar_ == 1 ? static_cast<QWidget*>(lst_)
                                      : static_cast<QWidget*>(grdLst_);
    foco->setFocus(Qt::PopupFocusReason);
}

// Opens the grid or the fixed list and returns false, with nothing shown, when there is no row to
// offer or the record set fails.
bool frmGMCale::AbreLista(const QRect& campo) {
    LimpaBusca();
    if (campo_.ComLstExt()) {
        IniciaCale(2);
        try {
            // Must come before any read of the record set, because the field's window may swap it
            // for another inside PosicionaLst.
            if (!PosicionaLst(true) || !registros_.TemRegistros()) return false;
            const bool filtrada = campo_.vgTpTabela && campo_.UltimoFiltro >= 0;
            // Under a filter RecordCount would count rows outside the range, so the range itself
            // is counted, and no further than the height needs. Three rows in the range make a
            // grid of three lines; 30 rows without a filter make one of eight.
            vgGrdCount_ = filtrada ? registros_.ContaLinhas(kLinhasVisiveis) : registros_.Rs()->RecordCount();
            if (vgGrdCount_ == 0) return false; // an empty filter range: nothing to choose from
            modelo_.Recarrega();
            grdLst_->horizontalScrollBar()->setValue(0);
            const int linhas = std::clamp(vgGrdCount_, 1, kLinhasVisiveis);
            const int altura = grdLst_->horizontalHeader()->sizeHint().height() +
                               linhas * grdLst_->verticalHeader()->defaultSectionSize() + 2 * grdLst_->frameWidth();
            resize(campo.width(), altura);
            AcertaTmCol();
            // An empty field starts at the first row without a look-up; so does a value that is
            // not found. With no rows the -1 is ignored by VaiParaLinha.
            if (campo_.Text().isEmpty() || !PosicionaLst(false)) VaiParaLinha(modelo_.rowCount() > 0 ? 0 : -1);
        } catch (const engine::DbError& erro) {
            qWarning("Lista de consulta: %d - %s", erro.numero(), erro.what());
            return false;
        }
        // Placed last, because AcertaTmCol may have changed the height and the position depends on
        // it.
        Mostra(size(), campo, false);
        return true;
    }
    if (campo_.ListCount() == 0) return false;
    IniciaCale(1);
    lst_->clear();
    for (int i = 0; i < campo_.ListCount(); ++i)
        lst_->addItem(QString(campo_.List(i)).replace(QLatin1Char('\t'), gEspacos));
    int selecionado = campo_.ItemSelecionado();
    const QString texto = campo_.Text();
    // The field's own index is used only if its item reads the same as the field's text; otherwise
    // the first item with that text is taken, so of two equal items a valid index can still point
    // to the second.
    if (selecionado < 0 || lst_->item(selecionado)->text() != texto) {
        selecionado = -1;
        for (int i = 0; i < lst_->count() && selecionado < 0; ++i)
            if (lst_->item(i)->text() == texto) selecionado = i;
    }
    // With no match row 0 becomes current but is not highlighted: the arrows start there, and
    // Enter takes it.
    lst_->setCurrentRow(std::max(selecionado, 0));
    if (selecionado < 0) lst_->clearSelection();
    const int linhas = std::min(lst_->count(), kLinhasVisiveis);
    Mostra(QSize(LarguraDosItens(campo.width()), linhas * lst_->sizeHintForRow(0) + 2 * lst_->frameWidth()), campo,
           false);
    return true;
}

// As wide as the field, or as its widest item when that is wider (with the scroll bar of a long
// list and the edge handle), so that every item reads whole; never wider than the screen.
int frmGMCale::LarguraDosItens(int larguraCampo) const {
    // Example: a field of 100 pixels, a widest text of 150, margins of 30 and a scroll bar of 17
    // give max(100, 197) = 197. With eight items or fewer there is no scroll bar and the result is
    // 180.
    const QFontMetrics medida(lst_->font());
    int texto = 0;
    for (int i = 0; i < lst_->count(); ++i)
        texto = std::max(texto, medida.horizontalAdvance(lst_->item(i)->text()));
    const int barra = lst_->count() > kLinhasVisiveis ? lst_->verticalScrollBar()->sizeHint().width() : 0;
    const int margens = 2 * lst_->frameWidth() + 2 * medida.horizontalAdvance(QLatin1Char('m')) + labMouse_->width();
    int largura = std::max(larguraCampo, texto + margens + barra);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) largura = std::min(largura, tela->availableGeometry().width());
    return largura;
}

void frmGMCale::AbreCalendario(const QRect& campo) {
    IniciaCale(0);
    const QVariant valor = campo_.Value();
    QDate dia;
    if (valor.typeId() == QMetaType::QDate) dia = valor.toDate();
    // The day excluded here is day zero of OLE Automation dates, so such a value carries just a
    // time. The calendar then gets an invalid date, as it does for an empty field.
    if (valor.typeId() == QMetaType::QDateTime && valor.toDateTime().date() != QDate(1899, 12, 30))
        dia = valor.toDateTime().date();
    calendario_->Mostra(dia);
    calendario_->move(0, 0);
    Mostra(calendario_->size(), campo, true);
}

void frmGMCale::EscolheDia(const QDate& dia) {
    // The day is written as text in the format of the field's mask, the way a typed date would
    // look.
    campo_.Text(FormataData(dia, core::FormatoMascara(campo_.Mask())));
    Fecha();
}

void frmGMCale::EscolheItem(int linha) {
    // currentRow() is -1 when the list has no current item, so Enter can arrive here with a row
    // that does not exist.
    if (linha < 0 || linha >= campo_.ListCount()) return;
    campo_.ListIndex(linha);
    Fecha();
}

// Hiding comes first, so the pop-up is already released and disabled when the field receives the
// focus.
void frmGMCale::Fecha() {
    hide();
    campo_.SetFocus();
}

// Reached by every way of closing, a click outside included. Both typed searches are emptied so
// that the next opening does not continue an old one.
void frmGMCale::hideEvent(QHideEvent* evento) {
    LimpaBusca();
    buscaLista_.Limpa();
    ctTransfer_ = nullptr;
    setEnabled(false);
    QWidget::hideEvent(evento);
}

void frmGMCale::resizeEvent(QResizeEvent* evento) {
    const int largura = std::max(width(), 30);
    // Keeps the window at least 30 pixels wide, so the handle can still be caught. Dragged to 12,
    // it is resized to 30; the nested event finds 30 and does not resize again.
    if (largura != width()) resize(largura, height());
    lst_->setGeometry(0, 0, width(), height());
    grdLst_->setGeometry(0, 0, width(), height());
    labMouse_->setGeometry(width() - labMouse_->width() - 2, 0, labMouse_->width(), height());
    // The lists cover the whole window, so the handle must lie above them to get the mouse.
    labMouse_->raise();
    QWidget::resizeEvent(evento);
}

// --- Record-set list -----------------------------------------------------------------------------

bool frmGMCale::PosicionaLst(bool vgSoAbre) {
    // The field's window may replace the look-up record set with a fuller one before it is shown.
    if (QWidget* janela = campo_.CtPri() ? campo_.CtPri()->window() : nullptr) {
        // The slot is optional: without this test invokeMethod would log a warning for each window
        // that lacks it. Window and pop-up live in the same thread, so the call has finished
        // before the record set is used below.
        if (janela->metaObject()->indexOfMethod("AbreTabelaCbo(int)") >= 0)
            QMetaObject::invokeMethod(janela, "AbreTabelaCbo", Q_ARG(int, campo_.Index()));
    }
    if (vgSoAbre) return registros_.Rs() != nullptr;
    if (!registros_.TemRegistros()) return false;
    // Localiza leaves the record set on the row it found, and the bookmark of that row leads to
    // the grid line.
    if (registros_.Localiza(campo_.vgValueAtual)) {
        VaiParaLinha(modelo_.LinhaDaMarca(registros_.Marca()));
        return true;
    }
    // A failed look-up leaves the position unspecified, so the record set is sent to the first row
    // of the range. The result is still false: a row is shown, but it is not the field's value.
    registros_.Pesquisa(1);
    if (registros_.RegistroOk()) VaiParaLinha(modelo_.LinhaDaMarca(registros_.Marca()));
    return false;
}

// Moves only the grid; the record set stays where it is until PegaSelecao. Rows outside the model
// are ignored, so a bookmark that was not found needs no test by the caller. The scroll may call
// LimpaBusca through the scroll bar's signal.
void frmGMCale::VaiParaLinha(int linha) {
    if (linha < 0 || linha >= modelo_.rowCount()) return;
    const QModelIndex indice = modelo_.index(linha, 0);
    grdLst_->setCurrentIndex(indice);
    grdLst_->scrollTo(indice);
}

// Sets the column widths from the field types, gives the last column the space left over and fits
// the window's height. Runs at opening and again when the edge handle is released.
void frmGMCale::AcertaTmCol() {
    engine::Recordset* rs = registros_.Rs();
    const QStringList colunas = registros_.Colunas();
    if (!rs || colunas.isEmpty()) return;
    const QFontMetrics medida(grdLst_->font());
    QHeaderView* cabecalho = grdLst_->horizontalHeader();
    cabecalho->setStretchLastSection(false);
    for (int i = 0; i < colunas.size(); ++i) {
        int largura = cabecalho->sectionSize(i);
        try {
            const engine::Field& campo = rs->Fields(colunas.at(i));
            // A text column has room for its full Size in "m" widths: Size 20 with an "m" of 9
            // pixels gives 180, and 182 with the 2 added below. Types other than text and memo get
            // ten digits.
            largura = campo.Type == engine::dbText   ? campo.Size * medida.horizontalAdvance(QLatin1Char('m'))
                      : campo.Type == engine::dbMemo ? 133
                                                     : 10 * medida.horizontalAdvance(QLatin1Char('0'));
            largura += 2;
        } catch (const engine::DbError& erro) {
            if (erro.numero() != 3265) throw; // a name the record set lacks keeps the default width
        }
        cabecalho->resizeSection(i, largura);
    }
    const int barra = vgGrdCount_ > kLinhasVisiveis ? grdLst_->verticalScrollBar()->sizeHint().width() : 0;
    const int ultima = static_cast<int>(colunas.size()) - 1;
    // The last column's own width is kept from the first run, before any stretching, as the
    // measure for later runs. A single column takes it anew each time.
    if (larguraInicial_ == 0 || ultima == 0) larguraInicial_ = cabecalho->sectionSize(ultima);
    int outras = 0;
    for (int i = 0; i < ultima; ++i)
        outras += cabecalho->sectionSize(i);
    // Example: a grid of 300 with a frame of 1, other columns of 120 and a bar of 17 leaves 300 -
    // 2 - 120 - 17 - 1 = 160. A last column of 92 is stretched to 160. One of 182 keeps its width,
    // and 120 + 182 + 17 + 2 = 321 exceeds 300, so the window grows by the height of a horizontal
    // scroll bar.
    const int livre = grdLst_->width() - 2 * grdLst_->frameWidth() - outras - barra - 1;
    if (ultima == 0 || livre > larguraInicial_) cabecalho->resizeSection(ultima, std::max(livre, 20));
    const bool rolagem = outras + cabecalho->sectionSize(ultima) + barra + 2 * grdLst_->frameWidth() > grdLst_->width();
    const int linhas = std::clamp(vgGrdCount_, 1, kLinhasVisiveis);
    resize(width(), cabecalho->sizeHint().height() + linhas * grdLst_->verticalHeader()->defaultSectionSize() +
                        2 * grdLst_->frameWidth() + (rolagem ? grdLst_->horizontalScrollBar()->sizeHint().height() : 0));
}

void frmGMCale::PegaSelecao(bool descarrega) {
    // A write to the field is already under way, so the selection must not start another.
    if (campo_.vgNaoEClick != 0) return;
    const QByteArray marca = modelo_.Marca(grdLst_->currentIndex().row());
    // The grid's row may differ from the record set's, as after the arrow keys, so the record set
    // follows the bookmark before value and text are read from it.
    if (!registros_.VaiPara(marca)) return;
    campo_.vgNaoEClick = -2;
    campo_.vgValueAtual = registros_.ValorLigado();
    campo_.Text(registros_.TextoExibido());
    campo_.vgNaoEClick = 0;
    if (descarrega) {
        LimpaBusca();
        Fecha();
    }
}

QString frmGMCale::Remonta() {
    try {
        // Only record sets that are not table-type are queried again. If that fails the error is
        // logged and the list is rebuilt from what the record set holds.
        if (registros_.Rs() && !campo_.vgTpTabela) registros_.Rs()->Requery();
    } catch (const engine::DbError& erro) {
        qWarning("Lista de consulta: %d - %s", erro.numero(), erro.what());
    }
    modelo_.Recarrega();
    return SelecionaItem(campo_.vgValueAtual);
}

QString frmGMCale::SelecionaItem(const QVariant& valor) {
    bool naLista = false;
    const QString texto = registros_.TextoDoValor(valor, &naLista);
    // Only with naLista true does the record set stand on the value's row; otherwise the text may
    // come from a separate query and the bookmark would name some other row.
    if (naLista && isVisible()) VaiParaLinha(modelo_.LinhaDaMarca(registros_.Marca()));
    return texto;
}

// Steps the field to the next or previous row without needing the list open. A positive passo goes
// forward, any other back.
void frmGMCale::MoveLista(int passo) {
    try {
        PosicionaLst(true);
        if (!registros_.TemRegistros()) return;
        if (!registros_.Localiza(campo_.vgValueAtual)) {
            registros_.Pesquisa(1);
            // From an empty field a step forward takes the first row itself. With a text that is
            // not in the list it takes the second, and a step back runs off the start, where
            // RegistroOk is false and the field stays as it was.
            if (!campo_.Text().isEmpty() || passo < 0) registros_.Pesquisa(passo > 0 ? 3 : 2);
        } else {
            registros_.Pesquisa(passo > 0 ? 3 : 2);
        }
        if (!registros_.RegistroOk()) return;
        campo_.vgNaoEClick = -2;
        campo_.vgValueAtual = registros_.ValorLigado();
        campo_.Text(registros_.TextoExibido());
        campo_.vgNaoEClick = 0;
        if (isVisible()) Fecha();
    } catch (const engine::DbError& erro) {
        qWarning("Lista de consulta: %d - %s", erro.numero(), erro.what());
    }
}

// Searches for the typed text and returns the part to keep for the next key. If "PRX" finds
// nothing the result is "PR", so a following "A" searches "PRA". Empty means the search starts
// over, as after a database error.
QString frmGMCale::SearchListBox(const QString& texto, bool vgVenDoGrid) {
    if (!campo_.ComLstExt()) return {};
    if (!vgVenDoGrid) campo_.SelLength(0);
    if (texto.isEmpty() || !registros_.TemRegistros()) return {};
    try {
        if (registros_.Procura(texto, vgVenDoGrid)) {
            if (vgVenDoGrid) {
                // Going to the row must precede MostraBusca, since a scroll hides the highlight.
                VaiParaLinha(modelo_.LinhaDaMarca(registros_.Marca()));
                MostraBusca(texto);
            } else {
                campo_.vgNaoEClick = -2;
                campo_.vgValueAtual = registros_.ValorLigado();
                campo_.Text(registros_.TextoExibido());
                campo_.vgNaoEClick = 0;
                if (isVisible()) VaiParaLinha(modelo_.LinhaDaMarca(registros_.Marca()));
                // The field now shows the whole text of the row, with just the typed beginning
                // selected.
                campo_.SelStart(0);
                campo_.SelLength(static_cast<int>(texto.size()));
            }
            return texto;
        }
    } catch (const engine::DbError& erro) {
        qWarning("Lista de consulta: %d - %s", erro.numero(), erro.what());
        return {};
    }
    if (texto.size() < 2) {
        LimpaBusca();
        return {};
    }
    // The grid's current row was not moved by the failed search, so the shortened text is marked
    // on the row matched before.
    const QString menor = texto.chopped(1);
    if (vgVenDoGrid) {
        MostraBusca(menor);
    } else {
        campo_.SelStart(0);
        campo_.SelLength(static_cast<int>(menor.size()));
    }
    return menor;
}

void frmGMCale::MostraBusca(const QString& texto) {
    const QModelIndex atual = grdLst_->currentIndex();
    if (!atual.isValid() || texto.isEmpty()) {
        LimpaBusca();
        return;
    }
    const QRect celula = grdLst_->visualRect(modelo_.index(atual.row(), 0));
    // The letters are taken from the cell, not from the keys: typing "pr" over "Prado" shows "Pr".
    const QString mostrado = modelo_.data(modelo_.index(atual.row(), 0), Qt::DisplayRole).toString().left(texto.size());
    txtSele_->setFont(grdLst_->font());
    txtSele_->setText(mostrado);
    // Kept inside the cell, whose first 3 pixels are skipped; in a very narrow column the label
    // still gets a width of 1.
    const int largura = std::min(txtSele_->fontMetrics().horizontalAdvance(mostrado) + 1, celula.width() - 3);
    txtSele_->setGeometry(celula.left() + 3, celula.top() + 1, std::max(largura, 1), celula.height() - 1);
    txtSele_->show();
    txtSele_->raise();
}

void frmGMCale::LimpaBusca() {
    buscaGrade_.Limpa();
    txtSele_->hide();
}

// --- Keys and the edge handle ----------------------------------------------------------------------

// A key of the menu closes the pop-up as Esc does, and the menu item acts on the box's window.
bool frmGMCale::TeclaDoMenu(const QKeyEvent* evento) {
    QAction* acao = AcaoDoAtalho(campo_.CtPri(), evento);
    if (!acao) return false;
    Fecha();
    acao->trigger();
    return true;
}

// The calendar's keys come here when the calendar leaves them.
void frmGMCale::keyPressEvent(QKeyEvent* evento) {
    if (!TeclaDoMenu(evento)) QWidget::keyPressEvent(evento);
}

// Returns true for keys it has dealt with; the others, such as the arrows, go on to the list
// widget.
bool frmGMCale::TeclaNaLista(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EscolheItem(lst_->currentRow());
        return true;
    case Qt::Key_Escape:
        Fecha();
        return true;
    case Qt::Key_Backspace:
        buscaLista_.Recua();
        return true;
    default:
        break;
    }
    // Shift comes before each capital letter: "PR" typed is Shift, P, Shift, R.
    if (BuscaDigitada::SoModificador(evento->key())) return false;
    if (!EhTextoDeBusca(evento)) {
        buscaLista_.Limpa();
        return false;
    }
    const QString procurado = buscaLista_.Acrescenta(evento->text()).toUpper();
    // The first letter searches from the top. Longer texts start at the current row, which already
    // matches the shorter one: with Ana, Bruno, Bia, "B" stops at Bruno and "BI" goes on from
    // there to Bia.
    const int inicio = procurado.size() == 1 ? 0 : std::max(lst_->currentRow(), 0);
    for (int i = inicio; i < lst_->count(); ++i) {
        if (QString(campo_.List(i)).replace(QLatin1Char('\t'), QLatin1Char(' ')).toUpper().startsWith(procurado)) {
            lst_->setCurrentRow(i);
            return true;
        }
    }
    // Nothing matched: the current row stays, and the next letter begins a new search from the
    // top.
    buscaLista_.Limpa();
    return true;
}

bool frmGMCale::TeclaNaGrade(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PegaSelecao(true);
        return true;
    case Qt::Key_Escape:
        Fecha();
        return true;
    case Qt::Key_Home:
        LimpaBusca();
        VaiParaLinha(0);
        return true;
    case Qt::Key_End:
        LimpaBusca();
        // The row count is taken after LeTudo, so that End goes to the last row of the model as it
        // then stands.
        modelo_.LeTudo();
        VaiParaLinha(modelo_.rowCount() - 1);
        return true;
    case Qt::Key_Backspace:
        LimpaBusca();
        return true;
    default:
        break;
    }
    if (BuscaDigitada::SoModificador(evento->key())) return false;
    // A key that is not text, such as an arrow, ends the search and is left to the grid to move
    // the row.
    if (!EhTextoDeBusca(evento)) {
        LimpaBusca();
        return false;
    }
    // Guarda is needed even when the text was found: scrolling to the row can call LimpaBusca,
    // which empties buscaGrade_ in the middle of the search.
    buscaGrade_.Guarda(SearchListBox(buscaGrade_.Acrescenta(evento->text()), true));
    return true;
}

bool frmGMCale::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Menu keys are tested first, so a shortcut acts even where the list would take the key as
        // search text.
        if (TeclaDoMenu(tecla)) return true;
        if (objeto == lst_) return TeclaNaLista(tecla);
        if (objeto == grdLst_) return TeclaNaGrade(tecla);
    }
    if (objeto == labMouse_ && evento->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->buttons() & Qt::LeftButton) {
            // The 3 pixels keep the handle under the pointer: with the pointer at 200 the window
            // becomes 203 wide and the handle covers 197 to 200.
            const int largura = static_cast<int>(mapFromGlobal(mouse->globalPosition().toPoint()).x()) + 3;
            if (largura > 0) resize(largura, height());
            return true;
        }
    }
    // Columns are fitted once, when the drag ends, and only for the grid.
    if (objeto == labMouse_ && evento->type() == QEvent::MouseButtonRelease && oqMostrar_ == 2) {
        AcertaTmCol();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace zov::shell
