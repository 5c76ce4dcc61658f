#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace zov::shell {

// While the databases are not all open (a reopening that failed, after a restore), the windows left
// open in the work area hold record sets of a database that is gone: every key, click, wheel turn,
// context-menu request and mnemonic aimed at such a window's own controls (its buttons, boxes and
// grids) is refused with the reason the menu commands give, told once per action (a double click is
// one action, told at its first press), and reaches nothing. So is every road that would read the
// window again or give it a new size: a press on the frame of a window that is not the active one
// (its activation would read the window's lists and records), on a frame's buttons other than its
// close box, on the frame's edge, and a command of the frame's menu other than "Fechar". The order
// selector of the main window, which reopens the active window in another order, is refused alike
// and keeps showing the order in force. The window keeps what it shows; its close box (and the
// frame menu's close) stays the clerk's, to close it, and the active window's title bar to move it.
class RecusaNasTelas : public QObject {
public:
    // motivo: the refusal's words while the databases are not all open, empty otherwise. recusa:
    // tells them. seletor: the order selector's box (its text box and list button), or nullptr.
    RecusaNasTelas(QMdiArea& area, std::function<QString()> motivo, std::function<void(const QString&)> recusa,
                   QObject* seletor = nullptr);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool NumaTela(QObject* objeto) const;
    bool NoSeletor(QObject* objeto) const;
    // A press or double click on a frame of the area that would activate, resize or maximise a window.
    bool MudaMoldura(QMdiSubWindow& moldura, const QPoint& ponto, QEvent::Type tipo) const;
    QMdiSubWindow* MolduraSobOMouse(QObject* objeto, QEvent* evento) const;
    // A command chosen in a frame's own menu other than its close.
    bool ComandoDaMoldura(QObject* objeto, QEvent* evento) const;

    QMdiArea& m_area;
    std::function<QString()> m_motivo;
    std::function<void(const QString&)> m_recusa;
    QObject* m_seletor;
};

} // namespace zov::shell
