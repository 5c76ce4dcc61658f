#pragma once

#include <QFrame>
#include <QPixmap>

namespace zov::platform {

// The maker's panel: a frame that holds other controls (a tool bar, a status line, a form view) and
// paints an optional picture, tiled, behind them.
class TarvoPainel : public QFrame {
    Q_OBJECT

public:
    explicit TarvoPainel(QWidget* parent = nullptr);

    QPixmap Picture() const { return picture_; }
    void Picture(const QPixmap& figura);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QPixmap picture_;
};

} // namespace zov::platform
