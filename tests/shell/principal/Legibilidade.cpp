/*
 * Measures a laid-out widget tree against the room its style and layout gave it, and returns a
 * sentence for each text or control found not to fit. Falhas checks the window's rectangle and
 * caption, then hands its content to Confere, which walks down through Filhos and runs the text,
 * grid and children checks on the widgets it meets. The checks share one list passed by reference
 * and add to it without touching the widgets. The window must already be shown and laid out,
 * because geometry is read as it stands and hidden children are passed over.
 */
#include "Legibilidade.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace zov::teste {

namespace {

// The checks compare with a strict "greater than room plus kFolga": in 100 px of room a text of
// 101 px passes and one of 102 px is reported.
constexpr int kFolga = 1; // pixels a rounding may take from a text before it counts as cut

// A control's text as drawn: the mnemonic ampersands gone.
QString SemMnemonico(QString t) {
    // The doubled ampersand stands for a real one, so it is parked as \x01 before the single ones
    // are removed. "P&&D &Novo" becomes "P\x01D &Novo", then "P\x01D Novo", then "P&D Novo".
    // Removing first would lose the real ampersand.
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

// The width of the widest line of a text.
int Largura(const QFontMetrics& fm, const QString& texto) {
    // An empty text splits into one empty line, so the result is 0 and not an error. Lines are
    // measured apart because a line break adds height, not width.
    int largura = 0;
    for (const QString& linha : texto.split(u'\n')) largura = std::max(largura, fm.horizontalAdvance(linha));
    return largura;
}

// Both numbers are pixels, of width or of height; callers that measure height say so in oque. The
// kind is decoded as UTF-8 because callers pass accented literals such as "rótulo".
QString Cortado(const QWidget& w, const char* oque, int precisa, int tem) {
    return QStringLiteral("%1 %2: precisa de %3 px, tem %4 px").arg(QString::fromUtf8(oque), NomeControle(w)).arg(precisa).arg(tem);
}

// Controls whose children are their own parts (scroll bars, an editor, a view's headers), not
// controls the window laid out.
bool Composto(const QWidget& w) {
    // A true result stops the descent. Without it a combo's inner editor or a view's viewport
    // would be judged as a control placed by the window, and reported as overlapping or sticking
    // out. The QAbstractButton test covers push, tool, check and radio buttons at once. QMdiArea
    // is here so that checking a main window does not walk into the windows open in it.
    return qobject_cast<const QAbstractItemView*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
           qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w) ||
           qobject_cast<const QTabBar*>(&w) || qobject_cast<const QAbstractButton*>(&w) ||
           qobject_cast<const QScrollBar*>(&w) || qobject_cast<const QMdiArea*>(&w);
}

// The children a check walks into: a scroll area's content (which may be larger than its view),
// a tab widget's and a stack's shown page; other controls' own children are left alone.
QList<QWidget*> Filhos(QWidget& pai) {
    // The order of the tests matters. Composite controls give an empty list first; then a scroll
    // area and a stack give at most one widget, which skips their viewport and their hidden pages.
    // The plain list of children is the last resort.
    QList<QWidget*> filhos;
    if (Composto(pai)) return filhos;
    if (auto* rolagem = qobject_cast<QScrollArea*>(&pai)) {
        if (rolagem->widget()) filhos << rolagem->widget();
        return filhos;
    }
    if (auto* pilha = qobject_cast<QStackedWidget*>(&pai)) {
        if (pilha->currentWidget()) filhos << pilha->currentWidget();
        return filhos;
    }
    // A tab widget takes this road: its direct children are the tab bar and an inner stack, and
    // the stack then yields the current page on the next level of the walk.
    for (QObject* o : pai.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Dialogs and pop-ups parented to the widget are windows of their own with screen
        // coordinates, so they cannot be compared with their siblings. isVisible also demands
        // shown ancestors, so under an unshown window this list stays empty.
        if (w && !w->isWindow() && w->isVisible()) filhos << w;
    }
    return filhos;
}

// QScrollArea puts its content inside a viewport, so the area is the content's grandparent, not
// its parent. The last comparison tells the content from other widgets that sit two levels below
// the area.
bool Rolado(const QWidget& w) {
    const QWidget* pai = w.parentWidget();
    return pai && pai->parentWidget() && qobject_cast<const QScrollArea*>(pai->parentWidget()) &&
           static_cast<const QScrollArea*>(pai->parentWidget())->widget() == &w;
}

} // namespace

// The casts are tried in turn and the first that fits supplies the text; a control of another kind
// is named by its object name or class alone. A box gives its displayed text, so a masked one
// shows its mask and not its value.
QString NomeControle(const QWidget& w) {
    QString nome = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
    QString texto;
    if (auto* l = qobject_cast<const QLabel*>(&w)) texto = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(&w)) texto = SemMnemonico(b->text());
    else if (auto* g = qobject_cast<const QGroupBox*>(&w)) texto = SemMnemonico(g->title());
    else if (auto* e = qobject_cast<const QLineEdit*>(&w)) texto = e->displayText();
    else if (auto* c = qobject_cast<const QComboBox*>(&w)) texto = c->currentText();
    // Line breaks would split a failure over several lines, so they become blanks. A text over 60
    // characters keeps 57 and gains three dots: 61 characters come out as 60.
    texto.replace(u'\n', u' ');
    if (texto.size() > 60) texto = texto.left(57) + QStringLiteral("...");
    return texto.isEmpty() ? nome : QStringLiteral("%1 \"%2\"").arg(nome, texto);
}

QStringList Legibilidade::Falhas() const {
    QStringList falhas;
    // The window inside the work area.
    const QRect quadro = m_janela.isWindow() ? m_janela.frameGeometry() : m_janela.geometry();
    // A window exactly as large as the area passes, since contains accepts shared edges; no pixel
    // of tolerance is given here. A top-level window is judged with its frame, because the frame
    // takes screen room too.
    if (!m_area.contains(quadro))
        falhas << QStringLiteral("janela fora da área de trabalho: %1x%2 em (%3,%4), área %5x%6")
                      .arg(quadro.width()).arg(quadro.height()).arg(quadro.x()).arg(quadro.y())
                      .arg(m_area.width()).arg(m_area.height());
    ConfereTitulo(falhas);
    QWidget* conteudo = &m_janela;
    // The frame of a client-area window has its caption checked above, so the walk starts at the
    // widget inside it. A frame that holds none is walked itself.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(&m_janela); moldura && moldura->widget()) conteudo = moldura->widget();
    Confere(*conteudo, falhas);
    // Unnamed controls of the same class, text and sizes give identical lines; the first is kept
    // and the order of the rest does not change.
    falhas.removeDuplicates();
    return falhas;
}

// The caption in its title bar: the client area's frame draws it itself; a top-level window's
// frame is the window manager's, taken as a bold caption beside an icon and three buttons.
void Legibilidade::ConfereTitulo(QStringList& falhas) const {
    const QString titulo = m_janela.windowTitle();
    if (titulo.isEmpty()) return;
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(&m_janela)) {
        QStyleOptionTitleBar opcao;
        opcao.initFrom(moldura);
        opcao.text = titulo;
        opcao.titleBarFlags = moldura->windowFlags();
        opcao.subControls = QStyle::SC_All;
        opcao.titleBarState = moldura->isActiveWindow() ? Qt::WindowActive : Qt::WindowNoState;
        // The height is asked of the style before the rectangle is set, because the rectangle is
        // built from it. The label's part then depends on titleBarFlags, which tell the style what
        // buttons share the bar.
        const int altura = moldura->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao, moldura);
        opcao.rect = QRect(0, 0, moldura->width(), altura);
        const QRect rotulo = moldura->style()->subControlRect(QStyle::CC_TitleBar, &opcao, QStyle::SC_TitleBarLabel, moldura);
        QFont fonte = moldura->font();
        fonte.setBold(true);
        const int precisa = QFontMetrics(fonte).horizontalAdvance(titulo);
        if (precisa > rotulo.width() + kFolga)
            falhas << QStringLiteral("título \"%1\" cortado: precisa de %2 px, tem %3 px").arg(titulo).arg(precisa).arg(rotulo.width());
        return;
    }
    constexpr int kMolduraGerenciador = 130; // pixels of icon, buttons and margins of a window manager's title bar
    QFont fonte = m_janela.font();
    fonte.setBold(true);
    const int precisa = QFontMetrics(fonte).horizontalAdvance(titulo);
    // A window 400 px wide leaves 270 px for its caption, so a bold caption of 271 px passes and
    // one of 272 px is reported.
    const int tem = m_janela.width() - kMolduraGerenciador;
    if (precisa > tem + kFolga)
        falhas << QStringLiteral("título \"%1\" cortado: precisa de %2 px, tem %3 px").arg(titulo).arg(precisa).arg(tem);
}

// Runs the three checks on a widget before going down to its children. Each check returns at once
// for a kind of widget it does not handle, so the caller needs no choice by type. The recursion
// ends where Filhos gives an empty list.
void Legibilidade::Confere(QWidget& w, QStringList& falhas) const {
    ConfereTexto(w, falhas);
    ConfereGrade(w, falhas);
    ConfereFilhos(w, falhas);
    for (QWidget* filho : Filhos(w)) Confere(*filho, falhas);
}

// Each text against the room its control gives it.
void Legibilidade::ConfereTexto(QWidget& w, QStringList& falhas) const {
    // The metrics come from the widget itself, not from the application, so a control with a font
    // of its own is measured in that font.
    const QFontMetrics fm = w.fontMetrics();
    QStyle* estilo = w.style();
    if (auto* rotulo = qobject_cast<QLabel*>(&w)) {
        QString texto = rotulo->text();
        // Font metrics would count the tags of a marked-up text as letters, so such a label is not
        // measured.
        if (texto.isEmpty() || rotulo->textFormat() == Qt::RichText || Qt::mightBeRichText(texto)) return;
        // QLabel treats an ampersand as a mnemonic when it has a buddy; without one the character
        // is drawn and must be counted.
        if (rotulo->buddy()) texto = SemMnemonico(texto);
        const QRect dentro = rotulo->contentsRect().adjusted(rotulo->margin(), rotulo->margin(), -rotulo->margin(), -rotulo->margin());
        if (rotulo->wordWrap()) {
            // With word wrap the text is broken to the label's width, so height is what can run
            // short. The 10000 is merely a rectangle tall enough not to limit the result.
            const int precisa = fm.boundingRect(QRect(0, 0, dentro.width(), 10000), Qt::TextWordWrap, texto).height();
            if (precisa > dentro.height() + kFolga) falhas << Cortado(w, "rótulo (altura)", precisa, dentro.height());
            return;
        }
        // A negative indent makes QLabel choose one: half the width of an "x" when it has a frame,
        // otherwise nothing. With a frame and an "x" of 7 px, 3 px are added to the need.
        const int indentacao = rotulo->indent() >= 0 ? rotulo->indent() : rotulo->frameWidth() > 0 ? fm.horizontalAdvance(u'x') / 2 : 0;
        const int precisa = Largura(fm, texto) + indentacao;
        if (precisa > dentro.width() + kFolga) falhas << Cortado(w, "rótulo", precisa, dentro.width());
        // One line break means two lines: with a font height of 16 px the label needs 32 px, so 31
        // px of room passes and 30 px is reported.
        const int altura = fm.height() * int(texto.count(u'\n') + 1);
        if (altura > dentro.height() + kFolga) falhas << Cortado(w, "rótulo (altura)", altura, dentro.height());
        return;
    }
    if (auto* botao = qobject_cast<QPushButton*>(&w)) {
        const QString texto = SemMnemonico(botao->text());
        if (texto.isEmpty()) return;
        QStyleOptionButton opcao;
        opcao.initFrom(botao);
        opcao.rect = botao->rect();
        opcao.text = texto;
        opcao.icon = botao->icon();
        opcao.iconSize = botao->iconSize();
        // The style takes its bevel and padding off the button's rectangle, so the text is
        // compared with what is left and not with the full width. An icon takes its own width plus
        // 4 px of that room: a 16 px icon beside a 50 px text needs 70 px.
        const QRect dentro = estilo->subElementRect(QStyle::SE_PushButtonContents, &opcao, botao);
        const int icone = botao->icon().isNull() ? 0 : botao->iconSize().width() + 4;
        const int precisa = Largura(fm, texto) + icone;
        if (precisa > dentro.width() + kFolga) falhas << Cortado(w, "botão", precisa, dentro.width());
        return;
    }
    if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w)) {
        auto* botao = static_cast<QAbstractButton*>(&w);
        const QString texto = SemMnemonico(botao->text());
        if (texto.isEmpty()) return;
        QStyleOptionButton opcao;
        opcao.initFrom(botao);
        opcao.rect = botao->rect();
        opcao.text = texto;
        // Both kinds draw an indicator beside the text, and the style has a separate contents
        // rectangle for each. The flag picks the right one here and the wording of the failure
        // below.
        const bool caixa = qobject_cast<QCheckBox*>(&w);
        const QRect dentro = estilo->subElementRect(caixa ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opcao, botao);
        // The text drawn from the contents' left with the style's own small margin.
        const int precisa = Largura(fm, texto) + 4;
        if (precisa > dentro.width() + kFolga) falhas << Cortado(w, caixa ? "caixa de marcar" : "opção", precisa, dentro.width());
        return;
    }
    if (auto* ferramenta = qobject_cast<QToolButton*>(&w)) {
        // A button that shows just its icon or an arrow draws no text, so its text cannot be cut.
        if (ferramenta->text().isEmpty() || ferramenta->toolButtonStyle() == Qt::ToolButtonIconOnly ||
            ferramenta->arrowType() != Qt::NoArrow)
            return;
        // The size hint already counts text, icon and style margins in the button's own tool
        // style, so it is compared with the whole width.
        const int precisa = ferramenta->sizeHint().width();
        if (precisa > ferramenta->width() + kFolga) falhas << Cortado(w, "botão", precisa, ferramenta->width());
        return;
    }
    if (auto* grupo = qobject_cast<QGroupBox*>(&w)) {
        const QString titulo = SemMnemonico(grupo->title());
        if (titulo.isEmpty()) return;
        QStyleOptionGroupBox opcao;
        opcao.initFrom(grupo);
        opcao.rect = grupo->rect();
        opcao.text = titulo;
        // A checkable group draws a check box before its title. Leaving it out of the option would
        // place the label too far left and overstate its room.
        opcao.subControls = QStyle::SC_GroupBoxLabel | (grupo->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
        opcao.textAlignment = grupo->alignment();
        // The label's right edge is clamped to the group's width less 4 before the room is
        // counted. QRect's right edge is inclusive, hence the added 1: a label from 9 to 120 in a
        // group 100 px wide has 96 - 9 + 1 = 88 px.
        const QRect rotulo = estilo->subControlRect(QStyle::CC_GroupBox, &opcao, QStyle::SC_GroupBoxLabel, grupo);
        // The title's room is the group's own width less its frame's margins on both sides.
        const int tem = std::min(rotulo.right(), grupo->width() - 4) - rotulo.left() + 1;
        const int precisa = Largura(fm, titulo);
        if (precisa > tem + kFolga) falhas << Cortado(w, "título do grupo", precisa, tem);
        return;
    }
    if (auto* abas = qobject_cast<QTabBar*>(&w)) {
        const int folga = estilo->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, abas);
        for (int i = 0; i < abas->count(); ++i) {
            if (!abas->isTabVisible(i)) continue;
            const QString texto = SemMnemonico(abas->tabText(i));
            const QRect aba = abas->tabRect(i);
            const int icone = abas->tabIcon(i).isNull() ? 0 : abas->iconSize().width() + 4;
            const int precisa = Largura(fm, texto) + folga + icone;
            // A tab can also be cut by the end of the bar though its text fits the tab. One that
            // starts at 180 and is 60 px wide, in a bar of 200 px, ends at 239 and is reported
            // with min(60, 20) = 20 px of room.
            if (precisa > aba.width() + kFolga || aba.right() > abas->width())
                falhas << QStringLiteral("aba \"%1\" de %2 cortada: precisa de %3 px, tem %4 px")
                              .arg(texto, NomeControle(*abas)).arg(precisa).arg(std::min(aba.width(), abas->width() - aba.left()));
        }
        return;
    }
    if (auto* caixa = qobject_cast<QLineEdit*>(&w)) {
        // A box being typed in scrolls its text; one at rest shows the value whole.
        const QString texto = caixa->displayText();
        if (texto.isEmpty() || caixa->hasFocus() || qobject_cast<QAbstractSpinBox*>(caixa->parentWidget()) ||
            qobject_cast<QComboBox*>(caixa->parentWidget()))
            return;
        const QMargins margens = caixa->textMargins();
        const int moldura = caixa->hasFrame() ? estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caixa) : 0;
        constexpr int kMargemLinha = 2; // QLineEdit's own margin each side of its text
        // Contents 120 px wide with a 2 px frame and no text margins leave 120 - 4 - 4 = 112 px
        // for the value.
        const int tem = caixa->contentsRect().width() - 2 * moldura - margens.left() - margens.right() - 2 * kMargemLinha;
        const int precisa = fm.horizontalAdvance(texto);
        if (precisa > tem + kFolga) falhas << Cortado(w, "caixa", precisa, tem);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(&w)) {
        const QString texto = combo->currentText();
        if (texto.isEmpty()) return;
        QStyleOptionComboBox opcao;
        opcao.initFrom(combo);
        opcao.rect = combo->rect();
        opcao.editable = combo->isEditable();
        opcao.subControls = QStyle::SC_All;
        // The edit field excludes the arrow, so a text that fits the whole combo can still be
        // reported. The current text alone is measured, not the other entries of the list.
        const QRect campo = estilo->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, combo);
        const int precisa = fm.horizontalAdvance(texto) + 4;
        if (precisa > campo.width() + kFolga) falhas << Cortado(w, "lista", precisa, campo.width());
    }
}

// The children inside their parent and none lying on another.
void Legibilidade::ConfereFilhos(QWidget& pai, QStringList& falhas) const {
    const QList<QWidget*> filhos = Filhos(pai);
    // A scroll area's content may be larger than its view, and a stack shows one page, so neither
    // has anything to compare here.
    if (qobject_cast<QScrollArea*>(&pai) || qobject_cast<QStackedWidget*>(&pai)) return;
    // A child's geometry is in its parent's coordinates, so the parent's own rect, which starts at
    // (0,0), is the right frame. It is grown on its four sides, so a child may stick out by one
    // pixel.
    const QRect dentro = pai.rect().adjusted(-kFolga, -kFolga, kFolga, kFolga);
    for (QWidget* f : filhos) {
        if (Rolado(*f)) continue;
        if (!dentro.contains(f->geometry()))
            falhas << QStringLiteral("%1 fora de %2: %3x%4 em (%5,%6), dentro de %7x%8")
                          .arg(NomeControle(*f), NomeControle(pai))
                          .arg(f->width()).arg(f->height()).arg(f->x()).arg(f->y()).arg(pai.width()).arg(pai.height());
    }
    for (int i = 0; i < filhos.size(); ++i) {
        // Starting at i + 1 judges each pair once and keeps a control from being compared with
        // itself.
        for (int j = i + 1; j < filhos.size(); ++j) {
            const QRect comum = filhos[i]->geometry().intersected(filhos[j]->geometry());
            // A control that lets the mouse through, one holding the whole of the other, is a backdrop
            // drawn under it, not an overlap.
            const bool inteiro = comum == filhos[i]->geometry() || comum == filhos[j]->geometry();
            const bool fundo = filhos[i]->testAttribute(Qt::WA_TransparentForMouseEvents) ||
                               filhos[j]->testAttribute(Qt::WA_TransparentForMouseEvents);
            // Rectangles that do not meet give an empty intersection and end here. Neighbours
            // sharing a strip of up to 2 px count as touching; a shared area of 3 by 3 px is
            // reported.
            if (comum.width() <= 2 || comum.height() <= 2 || (inteiro && fundo)) continue;
            falhas << QStringLiteral("%1 sobre %2").arg(NomeControle(*filhos[i]), NomeControle(*filhos[j]));
        }
    }
}

// A grid's headers and cells: each header text in its section, each cut cell with a tool tip
// that gives it whole, rows as high as their font, and rows not hidden while room stays empty.
void Legibilidade::ConfereGrade(QWidget& w, QStringList& falhas) const {
    auto* vista = qobject_cast<QAbstractItemView*>(&w);
    // A view without a model has no columns or rows to ask about.
    if (!vista || !vista->model()) return;
    QAbstractItemModel& modelo = *vista->model();
    const QFontMetrics fm = vista->fontMetrics();
    const QString nome = NomeControle(w);
    QHeaderView* cabecalho = nullptr;
    // Tables and trees supply their horizontal header. For another kind of view the pointer stays
    // null, and the steps that depend on a header test for that.
    if (auto* tabela = qobject_cast<QTableView*>(vista)) cabecalho = tabela->horizontalHeader();
    if (auto* arvore = qobject_cast<QTreeView*>(vista)) cabecalho = arvore->header();
    if (cabecalho && cabecalho->isVisible()) {
        const QFontMetrics fmc = cabecalho->fontMetrics();
        // The style keeps this margin on both sides of a header text, hence the factor 2.
        const int margem = 2 * cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
        for (int c = 0; c < modelo.columnCount(); ++c) {
            if (cabecalho->isSectionHidden(c)) continue;
            const QString texto = modelo.headerData(c, Qt::Horizontal).toString();
            const int precisa = Largura(fmc, texto) + margem;
            const int tem = c == modelo.columnCount() - 1 && cabecalho->stretchLastSection()
                                ? std::max(cabecalho->sectionSize(c), cabecalho->width() - cabecalho->sectionViewportPosition(c))
                                : cabecalho->sectionSize(c);
            if (precisa > tem + kFolga)
                falhas << QStringLiteral("coluna \"%1\" de %2 cortada: precisa de %3 px, tem %4 px")
                              .arg(QString(texto).replace(u'\n', u' '), nome).arg(precisa).arg(tem);
            const int altura = fmc.height() * int(texto.count(u'\n') + 1);
            // A caption with line breaks needs one font height for each of its lines, and the
            // whole header must be that high.
            if (altura > cabecalho->height() + kFolga)
                falhas << QStringLiteral("coluna \"%1\" de %2 mais alta que o cabeçalho: precisa de %3 px, tem %4 px")
                              .arg(QString(texto).replace(u'\n', u' '), nome).arg(altura).arg(cabecalho->height());
        }
    }
    const int linhas = modelo.rowCount();
    if (linhas == 0 || modelo.columnCount() == 0) return;
    // The first row's height stands for the rows in general, both for the accent check and for the
    // count of rows that fit. Zero means the row takes no room, and the steps that need a height
    // are then skipped.
    const int altura = vista->visualRect(modelo.index(0, 0)).height();
    // Capital accents reach above the font's ascent in some fonts: the row must hold their ink too.
    const int letra = std::max(fm.height(), fm.tightBoundingRect(QStringLiteral("ÁÂÃÉÊÍÓÔÕÚÇgjp")).height());
    if (altura > 0 && altura < letra)
        falhas << QStringLiteral("linhas de %1 cortam acentos: %2 px, a letra pede %3 px").arg(nome).arg(altura).arg(letra);
    // Item views pad a cell's text by the focus margin plus one pixel at each end. A metric of 2
    // makes this 2 * (2 + 1) = 6 px.
    const int margem = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
    // The room a table leaves empty right of its last column: a cut cell that would fit in it is
    // a column narrower than it need be.
    int livre = 0;
    // A stretched last column leaves nothing empty, so livre stays 0 for it. Otherwise the
    // furthest end among the shown columns counts: with a viewport of 500 px and columns ending at
    // 430, 70 px are free.
    if (auto* tabela = qobject_cast<QTableView*>(vista); tabela && cabecalho && !cabecalho->stretchLastSection()) {
        int fim = 0;
        for (int c = 0; c < modelo.columnCount(); ++c)
            if (!cabecalho->isSectionHidden(c)) fim = std::max(fim, cabecalho->sectionViewportPosition(c) + cabecalho->sectionSize(c));
        livre = std::max(0, vista->viewport()->width() - fim);
    }
    for (int l = 0; l < linhas; ++l) {
        const QRect primeira = vista->visualRect(modelo.index(l, 0));
        // Rows run downwards, so the first one starting below the viewport ends the loop; this
        // keeps a long grid cheap to check. Rows scrolled off above the top are skipped, as the
        // user cannot see them.
        if (primeira.top() >= vista->viewport()->height()) break;
        if (primeira.bottom() < 0) continue;
        for (int c = 0; c < modelo.columnCount(); ++c) {
            if (cabecalho && cabecalho->isSectionHidden(c)) continue;
            const QModelIndex i = modelo.index(l, c);
            const QString texto = i.data().toString();
            const int tem = vista->visualRect(i).width();
            if (texto.isEmpty() || tem <= 0 || fm.horizontalAdvance(texto) + margem <= tem + kFolga) continue;
            // Take a text of 90 px plus a margin of 6 in a column of 80: 16 px are lacking. With
            // 20 px free beside the table the cell is reported even if it has a tip, since the
            // column could be wider. With less free room it passes if its tool tip equals the full
            // text.
            if (fm.horizontalAdvance(texto) + margem - tem <= livre)
                falhas << QStringLiteral("célula \"%1\" (coluna \"%2\") de %3 cortada com %4 px livres ao lado: precisa de %5 px, tem %6 px")
                              .arg(texto, modelo.headerData(c, Qt::Horizontal).toString(), nome).arg(livre)
                              .arg(fm.horizontalAdvance(texto) + margem).arg(tem);
            else if (i.data(Qt::ToolTipRole).toString() != texto)
                falhas << QStringLiteral("célula \"%1\" (coluna \"%2\") de %3 cortada sem dica: precisa de %4 px, tem %5 px")
                              .arg(texto, modelo.headerData(c, Qt::Horizontal).toString(), nome)
                              .arg(fm.horizontalAdvance(texto) + margem).arg(tem);
        }
    }
    // Guards the division below against a row without height.
    if (altura <= 0) return;
    // Whole rows only: a viewport of 130 px with rows of 20 px shows 6, which meets the minimum
    // below, and one of 119 px shows 5, which does not.
    const int cabem = vista->viewport()->height() / altura;
    if (linhas <= cabem) return;
    constexpr int kLinhasMinimas = 6; // rows a grid with more shows, to be worked in
    if (cabem < kLinhasMinimas)
        falhas << QStringLiteral("%1 mostra %2 de %3 linhas").arg(nome).arg(cabem).arg(linhas);
    // The room left below the grid in its window, where no other control stands.
    QWidget* topo = &m_janela;
    // The same content widget from which Falhas starts its walk, so that the grid and the other
    // controls are placed in one coordinate system.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(&m_janela); moldura && moldura->widget()) topo = moldura->widget();
    const QRect grade(vista->mapTo(topo, QPoint()), vista->size());
    int fundo = grade.bottom();
    for (QWidget* outro : topo->findChildren<QWidget*>()) {
        // Only visible controls without children of their own to walk are counted. A container's
        // rectangle could span empty room and hide it, and the grid's own parts and ancestors
        // would always touch it.
        if (!outro->isVisible() || outro == vista || vista->isAncestorOf(outro) || outro->isAncestorOf(vista) || !Filhos(*outro).isEmpty()) continue;
        const QRect r(outro->mapTo(topo, QPoint()), outro->size());
        // A control starting at the grid's bottom edge or lower, and sharing some of its width,
        // moves the limit down to its own bottom. Just the room below the lowest of them is
        // measured.
        if (r.top() >= grade.bottom() - 2 && r.left() < grade.right() && r.right() > grade.left()) fundo = std::max(fundo, r.bottom());
    }
    // Bottom edges are inclusive, hence the 1. A content 400 px high with the last control ending
    // at 299 leaves 100 px; with rows of 20 px that is above the limit of 40 and is reported.
    const int vazio = topo->height() - 1 - fundo;
    if (vazio > 2 * altura)
        falhas << QStringLiteral("%1 mostra %2 de %3 linhas com %4 px vazios abaixo").arg(nome).arg(cabem).arg(linhas).arg(vazio);
}

} // namespace zov::teste
