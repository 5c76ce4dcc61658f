#include "shell/principal/RecusaNasTelas.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace zov::shell {

RecusaNasTelas::RecusaNasTelas(QMdiArea& area, std::function<QString()> motivo,
                               std::function<void(const QString&)> recusa)
    : QObject(&area), m_area(area), m_motivo(std::move(motivo)), m_recusa(std::move(recusa)) {}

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

bool RecusaNasTelas::eventFilter(QObject* objeto, QEvent* evento) {
    bool conta = false; // the event that starts an action: the refusal is told for it
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut: conta = true; break;
    case QEvent::Wheel: // a turn is many events: refused without a box for each
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease: break;
    default: return false;
    }
    if (!NumaTela(objeto)) return false;
    const QString motivo = m_motivo ? m_motivo() : QString();
    if (motivo.isEmpty()) return false;
    if (conta && m_recusa) m_recusa(motivo);
    return true;
}

} // namespace zov::shell
