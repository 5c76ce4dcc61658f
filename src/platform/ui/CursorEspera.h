#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace zov::platform {

// The wait cursor over the whole program while a scope lasts: put on as it begins and taken off as
// it ends, however it ends (a return or an exception), so that no path leaves it on the screen.
class CursorEspera {
public:
    explicit CursorEspera(bool liga = true, Qt::CursorShape forma = Qt::WaitCursor) : m_forma(forma) {
        if (liga) Liga();
    }
    ~CursorEspera() { Desliga(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

    // Before a box the clerk must answer, and back after it.
    void Desliga() {
        if (!m_ligado) return;
        QGuiApplication::restoreOverrideCursor();
        m_ligado = false;
    }
    void Liga() {
        if (m_ligado) return;
        QGuiApplication::setOverrideCursor(QCursor(m_forma));
        m_ligado = true;
    }

private:
    Qt::CursorShape m_forma;
    bool m_ligado = false;
};

} // namespace zov::platform
