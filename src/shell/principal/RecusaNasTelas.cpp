#include "shell/principal/RecusaNasTelas.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <QWindow>

namespace zov::shell {

RecusaNasTelas::RecusaNasTelas(QMdiArea& area, std::function<QString()> motivo,
                               std::function<void(const QString&)> recusa, QObject* seletor)
    : QObject(&area), m_area(area), m_motivo(std::move(motivo)), m_recusa(std::move(recusa)), m_seletor(seletor) {}

// Inside the content of one of the area's windows (not its frame).
bool RecusaNasTelas::NumaTela(QObject* objeto) const {
    if (!objeto->isWidgetType()) return false;
    for (auto* w = static_cast<QWidget*>(objeto); w; w = w->parentWidget()) {
        auto* moldura = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        if (moldura && moldura->widget() == w) return moldura->mdiArea() == &m_area;
        if (w->isWindow()) return false;
    }
    return false;
}

bool RecusaNasTelas::NoSeletor(QObject* objeto) const {
    for (QObject* o = objeto; o && m_seletor; o = o->parent())
        if (o == m_seletor) return true;
    return false;
}

namespace {

// The part of a frame's title bar under a point of the frame, as the style draws it.
QStyle::SubControl ParteDoTitulo(const QMdiSubWindow& moldura, const QPoint& ponto) {
    QStyleOptionTitleBar opcao;
    opcao.initFrom(&moldura);
    opcao.subControls = QStyle::SC_All;
    opcao.titleBarFlags = moldura.windowFlags();
    opcao.titleBarState = static_cast<int>(moldura.windowState());
    if (moldura.isActiveWindow()) opcao.state |= QStyle::State_Active;
    const int altura = moldura.style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao, &moldura);
    opcao.rect = QRect(0, 0, moldura.width(), altura);
    if (!opcao.rect.contains(ponto)) return QStyle::SC_None;
    return moldura.style()->hitTestComplexControl(QStyle::CC_TitleBar, &opcao, ponto, &moldura);
}

} // namespace

bool RecusaNasTelas::MudaMoldura(QMdiSubWindow& moldura, const QPoint& ponto, QEvent::Type tipo) const {
    if (moldura.mdiArea() != &m_area) return false;
    const QStyle::SubControl parte = ParteDoTitulo(moldura, ponto);
    if (parte == QStyle::SC_TitleBarCloseButton) return false;
    // The active window's title is held to move it, which reads nothing.
    if (parte == QStyle::SC_TitleBarLabel && m_area.activeSubWindow() == &moldura && tipo == QEvent::MouseButtonPress)
        return false;
    return true;
}

// The press reaches the main window's native window first: the focus (and with it the activation
// of the window pressed) is given before the widget under the mouse sees the press, so a frame's
// press is judged here, against the window active before it.
QMdiSubWindow* RecusaNasTelas::MolduraSobOMouse(QObject* objeto, QEvent* evento) const {
    QWidget* principal = m_area.window();
    if (!objeto->isWindowType() || !principal || principal->windowHandle() != objeto) return nullptr;
    const QPoint ponto = static_cast<QMouseEvent*>(evento)->position().toPoint();
    auto* moldura = qobject_cast<QMdiSubWindow*>(principal->childAt(ponto));
    if (!moldura || !MudaMoldura(*moldura, moldura->mapFrom(principal, ponto), evento->type())) return nullptr;
    return moldura;
}

bool RecusaNasTelas::ComandoDaMoldura(QObject* objeto, QEvent* evento) const {
    auto* menu = qobject_cast<QMenu*>(objeto);
    if (!menu) return false;
    auto* moldura = qobject_cast<QMdiSubWindow*>(menu->parentWidget());
    if (!moldura || moldura->systemMenu() != menu || moldura->mdiArea() != &m_area) return false;
    QAction* acao = nullptr;
    if (evento->type() == QEvent::MouseButtonRelease) {
        acao = menu->actionAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
    } else if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter && tecla != Qt::Key_Space) return false;
        acao = menu->activeAction();
    }
    if (!acao || acao->isSeparator() || !acao->isEnabled()) return false;
    // The frame menu's close is its close box.
    return acao->shortcut() != QKeySequence::Close && acao->shortcut() != QKeySequence(Qt::CTRL | Qt::Key_F4);
}

bool RecusaNasTelas::eventFilter(QObject* objeto, QEvent* evento) {
    bool conta = false; // the event that starts an action: the refusal is told for it
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Shortcut: conta = true; break;
    case QEvent::MouseButtonDblClick: // the second press of one action, told at its first
    case QEvent::ContextMenu:         // follows a right press or the menu key, both told
    case QEvent::Wheel:               // a turn is many events: refused without a box for each
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease: break;
    default: return false;
    }
    const QString motivo = m_motivo ? m_motivo() : QString();
    if (motivo.isEmpty()) return false;
    bool recusa = NumaTela(objeto) || NoSeletor(objeto);
    if (!recusa) {
        const bool aperta = evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick;
        if (aperta) {
            auto* moldura = qobject_cast<QMdiSubWindow*>(objeto);
            recusa = moldura ? MudaMoldura(*moldura, static_cast<QMouseEvent*>(evento)->position().toPoint(), evento->type())
                             : MolduraSobOMouse(objeto, evento) != nullptr;
        }
        conta = conta && recusa;
        if (!recusa && ComandoDaMoldura(objeto, evento)) {
            recusa = conta = true;
            static_cast<QMenu*>(objeto)->hide();
        }
    }
    if (!recusa) return false;
    if (conta && m_recusa) m_recusa(motivo);
    return true;
}

} // namespace zov::shell
