#include "shell/tela/MudancaDeMoldura.h"

#include <QApplication>
#include <QEvent>

namespace zov::shell {

namespace {
int gMudancas = 0; // scopes open (a change may send another, the state's own override)
} // namespace

MudancaDeMoldura::MudancaDeMoldura() : m_foco(QApplication::focusWidget()) {
    ++gMudancas;
    qApp->installEventFilter(this);
}

MudancaDeMoldura::~MudancaDeMoldura() {
    // Back where the clerk was typing, still unseen by the windows; a frame minimised keeps nothing.
    if (m_foco && m_foco->isVisible() && m_foco->isEnabled() && QApplication::focusWidget() != m_foco)
        m_foco->setFocus(Qt::OtherFocusReason);
    qApp->removeEventFilter(this);
    --gMudancas;
}

bool MudancaDeMoldura::Ativa() {
    return gMudancas > 0;
}

bool MudancaDeMoldura::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
        return true; // an editor closed on losing the focus would commit its cell
    default:
        return QObject::eventFilter(objeto, evento);
    }
}

} // namespace zov::shell
