/*
 * Shows a report one page at a time and passes the user's commands back to it. A move sends a code
 * or a page number to the report's page routine, which draws on picAux; ShowPreview then scales
 * that picture into the label in the scroll area and brings the page box and buttons in line with
 * the report's state. Printing runs the same routine on a printer surface instead. The report is
 * reached through vgFormRel, and until that pointer is set moves and prints do nothing. Closing
 * hides the window and has the report show its criteria again.
 */
#include "output/frmPreview.h"

#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"
#include "output/SelecaoImpressora.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace zov::output {

namespace {

// Must stay in ascending order, since ZoomVizinho takes the first match of a linear scan; index 3
// must stay 100, because the constructor and the real-size button select it by position.
const int kZooms[] = {25, 50, 75, 100, 125, 150, 175, 200};

// An empty resource falls back to the built-in text, which is read as UTF-8 because of its
// accents.
QString Texto(int numero, const char* padrao) {
    const QString t = core::LeRecurso(numero);
    return t.isEmpty() ? QString::fromUtf8(padrao) : t;
}

QToolButton* Botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    // A click on the bar leaves the keyboard focus where it was, so typing and the shortcut keys
    // go on working.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

frmPreview::frmPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPreview"));
    // A window of its own, of the kind the window system keeps over the window it is transient for
    // (the main window, set when it shows): a click on the main window does not bury it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(4, 2, 4, 2);
    barra->setSpacing(2);
    botPrimeiro = Botao(this, "botPrimeiro", QStringLiteral("|◀"), Texto(7580, "Primeira página (F5)"));
    botVolta = Botao(this, "botVolta", QStringLiteral("◀"), Texto(7590, "Página anterior (F6)"));
    botPara = Botao(this, "botPara", QStringLiteral("■"), Texto(7600, "Parar a procura (Espaço)"));
    botMais = Botao(this, "botMais", QStringLiteral("▶"), Texto(7610, "Próxima página (F7)"));
    botUltimo = Botao(this, "botUltimo", QStringLiteral("▶|"), Texto(7620, "Última página (F8)"));
    labPag = new QLabel(Texto(7500, "Página:"), this);
    txtPag = new QLineEdit(this);
    txtPag->setObjectName(QStringLiteral("txtPag"));
    txtPag->setMaximumWidth(60);
    // The box accepts free text: toInt gives 0 for an empty or non-numeric entry, and the readers
    // of the box take values below 1 as no page.
    txtPag->setValidator(nullptr);
    botPag = Botao(this, "botPag", QStringLiteral("Ir"), Texto(7540, "Ir para a página"));
    cboEscala = new QComboBox(this);
    cboEscala->setObjectName(QStringLiteral("cboEscala"));
    cboEscala->setEditable(true);
    for (int z : kZooms)
        cboEscala->addItem(QStringLiteral("%1%").arg(z));
    // Selects 100%, the initial m_zoom. The change signal is connected further down, so nothing is
    // painted yet.
    cboEscala->setCurrentIndex(3);
    botTamaPg[0] = Botao(this, "botTamaPg(0)", QStringLiteral("100%"), Texto(7510, "Tamanho real"));
    botTamaPg[1] = Botao(this, "botTamaPg(1)", QStringLiteral("↔"), Texto(7520, "Ajustar à largura"));
    botTamaPg[2] = Botao(this, "botTamaPg(2)", QStringLiteral("▣"), Texto(7530, "Página inteira"));
    botImpFolha = Botao(this, "botImpFolha", QStringLiteral("Imprimir página"), Texto(7570, "Imprimir a página mostrada (Alt+P)"));
    botImprime = Botao(this, "botImprime", QStringLiteral("Imprimir relatório"), Texto(7560, "Imprimir o relatório (Ctrl+P)"));
    botFecha = Botao(this, "botFecha", QStringLiteral("Fechar"), Texto(7550, "Fechar a visualização (Esc)"));
    for (QWidget* w : std::initializer_list<QWidget*>{botPrimeiro, botVolta, botPara, botMais, botUltimo, labPag,
                                                      txtPag, botPag, cboEscala, botTamaPg[0], botTamaPg[1],
                                                      botTamaPg[2], botImpFolha, botImprime, botFecha})
        barra->addWidget(w);
    barra->addStretch();

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("picExterna"));
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pagina = new QLabel;
    m_pagina->setObjectName(QStringLiteral("picPreview"));
    m_pagina->setCursor(Qt::PointingHandCursor);
    m_pagina->installEventFilter(this);
    // The label was made without a parent; the scroll area takes ownership of it here.
    m_area->setWidget(m_pagina);
    // The keypad's + and - (zoom), Alt+P and Ctrl+P (print) are the preview's own keys wherever the
    // focus is (the page box has it at opening), never typed into a box.
    for (QWidget* caixa : std::initializer_list<QWidget*>{txtPag, cboEscala, cboEscala->lineEdit()})
        if (caixa) caixa->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(barra);
    layout->addWidget(m_area, 1);

    // Callers may replace this function to answer in the user's place. Closing the default box
    // without choosing Yes counts as no.
    pergunta = [this](const QString& texto) {
        return QMessageBox::question(this, core::gTituloMsg, texto) == QMessageBox::Yes;
    };

    // Before "::" the compiler looks up types and namespaces and skips functions, so
    // Navega::Primeira is a code declared outside this class while Navega(...) is the method.
    connect(botPrimeiro, &QToolButton::clicked, this, [this] { Navega(Navega::Primeira); });
    connect(botVolta, &QToolButton::clicked, this, [this] { Navega(Navega::Anterior); });
    connect(botMais, &QToolButton::clicked, this, [this] { Navega(Navega::Proxima); });
    connect(botUltimo, &QToolButton::clicked, this, [this] { Navega(Navega::Ultima); });
    connect(botPara, &QToolButton::clicked, this, [this] { botPara->setEnabled(false); });
    connect(botPag, &QToolButton::clicked, this, [this] { VaiParaPagina(); });
    // Return obeys the same conditions as the button, so typing the number of the page already
    // shown does not lay it out again.
    connect(txtPag, &QLineEdit::returnPressed, this, [this] {
        if (botPag->isEnabled())
            VaiParaPagina();
    });
    // textEdited reports the user's typing but not setText, so ShowPreview can rewrite the box
    // without coming through here; it refreshes the buttons itself.
    connect(txtPag, &QLineEdit::textEdited, this, [this] { AtualizaBotoes(); });
    // Leaving the box empty, non-numeric or below 1 puts back the number of the page shown; a
    // positive number stays as typed.
    connect(txtPag, &QLineEdit::editingFinished, this, [this] {
        if (txtPag->text().toInt() < 1 && vgFormRel)
            txtPag->setText(QString::number(vgFormRel->EstadoDaPrevia().vgContaPg));
    });
    // Fires on each change of the text, not just on a choice from the list: typing 150 into an
    // emptied box paints at 5, then 15, then 150 percent.
    connect(cboEscala, &QComboBox::currentTextChanged, this, [this] { ShowPreview(0); });
    connect(botTamaPg[0], &QToolButton::clicked, this, [this] { cboEscala->setCurrentIndex(3); ShowPreview(0); });
    connect(botTamaPg[1], &QToolButton::clicked, this, [this] { ShowPreview(1); });
    connect(botTamaPg[2], &QToolButton::clicked, this, [this] { ShowPreview(2); });
    connect(botImpFolha, &QToolButton::clicked, this, [this] { ImprimePagina(); });
    connect(botImprime, &QToolButton::clicked, this, [this] { ImprimeRelatorio(); });
    connect(botFecha, &QToolButton::clicked, this, [this] { Fecha(); });
    resize(900, 700);
}

frmPreview::~frmPreview() {
    // The page box loses the focus while the base class destroys it, and its editingFinished would
    // reach this window after it has stopped being one.
    txtPag->disconnect(this);
}

int frmPreview::LeZoom(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(u'%');
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok || v <= 0)
        return 5;
    return std::clamp(int(v), 5, 500);
}

// The comparison is strict and the starting value need not be in the list: 110 goes up to 125 or
// down to 100. With no neighbour on that side the value comes back unchanged, as with 200 going up
// or 10 going down.
int frmPreview::ZoomVizinho(int atual, bool acima) {
    if (acima) {
        for (int z : kZooms)
            if (z > atual)
                return z;
        return atual;
    }
    // Scans from the largest down, so the first smaller value is the nearest. The index is a
    // signed int so that it can reach -1 and end the loop.
    for (int i = int(std::size(kZooms)) - 1; i >= 0; --i)
        if (kZooms[i] < atual)
            return kZooms[i];
    return atual;
}

// Mode 0 takes the zoom from the box; the other modes compute it from the visible area and write
// it back to the box. A fit is therefore a one-time calculation: later moves reuse the resulting
// percentage, and resizing the window does not fit again.
void frmPreview::ShowPreview(int vgOqFazer) {
    const QImage& imagem = picAux.Imagem();
    if (vgOqFazer == 0) {
        m_zoom = LeZoom(cboEscala->currentText());
    } else {
        const QSize area = m_area->viewport()->size();
        // The sheet's margins in pixels at 100%, at 15 twips each. They are added to the picture
        // because Pinta scales them with it. A viewport 900 wide and a picture 794 wide give 896 /
        // 828.67 = 1.081, cut to 108%.
        const double margemX = 520 / 15.0, margemY = 720 / 15.0;
        const double porLargura = (area.width() - 4) / (imagem.width() + margemX);
        const double porAltura = (area.height() - 4) / (imagem.height() + margemY);
        double fator = porLargura;
        if (vgOqFazer == 2)
            fator = std::min(porLargura, porAltura);
        m_zoom = std::clamp(int(fator * 100), 5, 500);
        // Without the blocker, writing the text would fire currentTextChanged and run
        // ShowPreview(0) inside this call.
        const QSignalBlocker bloqueio(cboEscala);
        cboEscala->setEditText(QStringLiteral("%1%").arg(m_zoom));
    }
    Pinta();
    if (vgFormRel)
        txtPag->setText(QString::number(vgFormRel->EstadoDaPrevia().vgContaPg));
    botPara->setEnabled(false);
    botTamaPg[0]->setEnabled(m_zoom != 100);
    // Has to follow the rewriting of the page box, because the state of botPag depends on
    // comparing that text with the page shown.
    AtualizaBotoes();
}

// Builds the whole sheet as a new pixmap at the current zoom. At 100% the margins round to 17 and
// 24 pixels, so a 794 × 1123 picture gives a sheet of 828 × 1171.
void frmPreview::Pinta() {
    const QImage& imagem = picAux.Imagem();
    const double f = m_zoom / 100.0;
    // The page lies at 260 × 360 twips from the corner of a sheet 520 × 720 twips larger.
    const int mx = int(std::lround(260 / 15.0 * f)), my = int(std::lround(360 / 15.0 * f));
    const int w = int(std::lround(imagem.width() * f)), h = int(std::lround(imagem.height() * f));
    QPixmap folha(w + 2 * mx, h + 2 * my);
    folha.fill(palette().color(QPalette::Dark));
    {
        // The inner block ends the painter before the pixmap is handed to the label; a pixmap
        // should not be shared while it is still being painted.
        QPainter p(&folha);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The shadow goes first, 4 pixels down and right, so the page drawn over it leaves just a
        // strip visible at the right and bottom.
        p.fillRect(mx + 4, my + 4, w, h, QColor(60, 60, 60));
        p.drawImage(QRect(mx, my, w, h), imagem);
        p.setPen(Qt::black);
        // A one-pixel outline covers one pixel more than the given width and height, hence the
        // minus 1.
        p.drawRect(mx, my, w - 1, h - 1);
    }
    m_pagina->setPixmap(folha);
    // The scroll area is not set to resize its widget, so the label must take the sheet's size
    // itself for the scroll range to be right.
    m_pagina->resize(folha.size());
}

void frmPreview::AtualizaBotoes() {
    if (!vgFormRel)
        return;
    const EstadoPreview& e = vgFormRel->EstadoDaPrevia();
    botMais->setEnabled(e.podeAvancar && !e.vgProcuraPg);
    botUltimo->setEnabled(e.podeAvancar && !e.vgProcuraPg);
    botVolta->setEnabled(e.podeVoltar && !e.vgProcuraPg);
    botPrimeiro->setEnabled(e.podeVoltar && !e.vgProcuraPg);
    const int digitada = txtPag->text().toInt();
    // With page 3 shown, "3", "0" and "abc" keep the button off and "7" turns it on. The last page
    // is not checked here; the number goes to the report as it is.
    botPag->setEnabled(digitada > 0 && digitada != e.vgContaPg && !e.vgProcuraPg);
}

void frmPreview::MostraErro(const QString& erro) {
    if (!erro.isEmpty())
        QMessageBox::critical(this, core::gTituloMsg, erro);
}

// The parameter carries either a Navega constant or a positive page number. The view is refreshed
// even after an error, so the page box and buttons already match the report's state when the
// message appears.
void frmPreview::Navega(int codigo) {
    if (!vgFormRel)
        return;
    setCursor(Qt::WaitCursor);
    const QString erro = vgFormRel->ProssegueExecucao(picAux, codigo);
    unsetCursor();
    ShowPreview(0);
    MostraErro(erro);
}

void frmPreview::VaiParaPagina() {
    const int pagina = txtPag->text().toInt();
    if (pagina > 0)
        Navega(pagina);
}

void frmPreview::ImprimePagina() {
    Imprime(Navega::PaginaMostrada, Texto(7506, "Imprimir a página mostrada?"));
}

void frmPreview::ImprimeRelatorio() {
    Imprime(Navega::RelatorioInteiro, Texto(7507, "Imprimir o relatório?"));
}

void frmPreview::Imprime(int codigo, const QString& textoPergunta) {
    if (!vgFormRel)
        return;
    // A station without a printer is told so at once, not after the user agreed to print.
    auto impressora = vgFormRel->NovaImpressora();
    if (!impressora) {
        vgFormRel->AvisaSemImpressora();
        VoltaAFrente();
        return;
    }
    if (!pergunta(textoPergunta))
        return;
    const QString erro = vgFormRel->ProssegueExecucao(*impressora, codigo);
    // The error box belongs to the preview, not to the report window, so this path leaves without
    // VoltaAFrente and without announcing an output.
    if (!erro.isEmpty()) {
        MostraErro(erro);
        return;
    }
    vgFormRel->InformaSaida(TextoImpresso(*impressora));
    VoltaAFrente();
}

void frmPreview::VoltaAFrente() {
    // The report window's messages belong to it: once one is answered the window system hands the
    // focus back there, and the preview would drop behind the main window with the criteria window,
    // hidden while the preview stands, drawn empty on top.
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void frmPreview::Fecha() {
    hide();
    if (vgFormRel)
        vgFormRel->MostraCriterios();
}

// The close is refused and turned into Fecha, so the title bar's button acts like Esc: the window
// and its picture survive for the next showing. A call to close() on this window therefore returns
// false.
void frmPreview::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    Fecha();
}

// Sees the events of the page label and the boxes before they do; returning true keeps the event
// from them.
bool frmPreview::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_pagina && evento->type() == QEvent::MouseButtonPress) {
        Aproxima(static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton);
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // The keypad modifier is required so that + and - from the main keys still reach the box
        // that has the focus.
        if ((tecla->modifiers() & Qt::KeypadModifier) && (tecla->key() == Qt::Key_Plus || tecla->key() == Qt::Key_Minus)) {
            Aproxima(tecla->key() == Qt::Key_Plus);
            return true;
        }
        // Alt+P and Ctrl+P print from wherever the focus stands; a box would take Alt+P as a "p".
        if (tecla->key() == Qt::Key_P && (tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            // Alt is tested first, so Alt and Ctrl together print just the page; keyPressEvent
            // keeps the same order.
            if (tecla->modifiers() & Qt::AltModifier)
                ImprimePagina();
            else
                ImprimeRelatorio();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Starts from the box's text, so a typed 110% steps to 125%, and unreadable text counts as 5 and
// steps up to 25%. The direct call repaints even when the text did not change and no signal came.
void frmPreview::Aproxima(bool mais) {
    cboEscala->setEditText(QStringLiteral("%1%").arg(ZoomVizinho(LeZoom(cboEscala->currentText()), mais)));
    ShowPreview(0);
}

// Gets the keys that the focused child left unhandled. F5 to F8 check their button first, so a key
// cannot make a move that the report's state forbids.
void frmPreview::keyPressEvent(QKeyEvent* e) {
    const bool alt = e->modifiers() & Qt::AltModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    QScrollBar* v = m_area->verticalScrollBar();
    QScrollBar* h = m_area->horizontalScrollBar();
    switch (e->key()) {
    case Qt::Key_Escape: Fecha(); return;
    case Qt::Key_F5: if (botPrimeiro->isEnabled()) Navega(Navega::Primeira); return;
    case Qt::Key_F6: if (botVolta->isEnabled()) Navega(Navega::Anterior); return;
    case Qt::Key_F7: if (botMais->isEnabled()) Navega(Navega::Proxima); return;
    case Qt::Key_F8: if (botUltimo->isEnabled()) Navega(Navega::Ultima); return;
    case Qt::Key_Space: botPara->setEnabled(false); return;
    case Qt::Key_P:
        if (alt) { ImprimePagina(); return; }
        if (ctrl) { ImprimeRelatorio(); return; }
        // A plain P leaves the switch and goes on to the base class, like other keys not handled
        // here.
        break;
    case Qt::Key_Plus:
    case Qt::Key_Minus: Aproxima(e->key() == Qt::Key_Plus); return;
    // Arrows move three single steps at a time. setValue holds the result within the bar's range,
    // so no limits are checked here.
    case Qt::Key_Up: v->setValue(v->value() - v->singleStep() * 3); return;
    case Qt::Key_Down: v->setValue(v->value() + v->singleStep() * 3); return;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep() * 3); return;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep() * 3); return;
    case Qt::Key_PageUp: v->setValue(v->value() - v->pageStep()); return;
    case Qt::Key_PageDown: v->setValue(v->value() + v->pageStep()); return;
    case Qt::Key_Home: v->setValue(v->minimum()); return;
    case Qt::Key_End: v->setValue(v->maximum()); return;
    default: break;
    }
    QWidget::keyPressEvent(e);
}

} // namespace zov::output
