#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMdiArea;

namespace zov::shell {

// While the databases are not all open (a reopening that failed, after a restore), the windows left
// open in the work area hold record sets of a database that is gone: every key, click, wheel turn
// and mnemonic aimed at such a window's own controls (its buttons, boxes and grid) is refused with
// the reason the menu commands give, told once per action, and reaches nothing. The window keeps what
// it shows; its frame (the close box, the title bar) stays the clerk's, to close it.
class RecusaNasTelas : public QObject {
public:
    // motivo: the refusal's words while the databases are not all open, empty otherwise. recusa:
    // tells them.
    RecusaNasTelas(QMdiArea& area, std::function<QString()> motivo, std::function<void(const QString&)> recusa);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool NumaTela(QObject* objeto) const;

    QMdiArea& m_area;
    std::function<QString()> m_motivo;
    std::function<void(const QString&)> m_recusa;
};

} // namespace zov::shell
