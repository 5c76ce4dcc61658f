#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace zov::shell {

// While a window's frame changes state (maximised, restored, minimised) the area hides and shows it,
// and the focus leaves the box or cell being typed and comes back, to the box the frame last
// remembered. To a data window that looks like the clerk leaving a cell of its item grid for a
// header box, which saves the row being typed. A scope of this class keeps such a change from
// looking like the clerk moving: focus events are held back while it lasts, the focus goes back to
// where it was, and Ativa() tells the windows' own focus watchers to let the change pass.
class MudancaDeMoldura : public QObject {
public:
    MudancaDeMoldura();
    ~MudancaDeMoldura() override;
    MudancaDeMoldura(const MudancaDeMoldura&) = delete;
    MudancaDeMoldura& operator=(const MudancaDeMoldura&) = delete;

    // True while a frame's change of state is under way.
    static bool Ativa();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<QWidget> m_foco; // where the clerk was typing
};

} // namespace zov::shell
