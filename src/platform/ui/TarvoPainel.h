#pragma once

#include <QFrame>
#include <QPixmap>

namespace zov::platform {

// The panel: a frame that holds other controls (a tool bar, a status line, a form view) and
// paints an optional picture behind them, tiled or stretched over the whole panel.
class TarvoPainel : public QFrame {
    Q_OBJECT

public:
    enum Modo { Ladrilhada = 0, Esticada = 1 };

    explicit TarvoPainel(QWidget* parent = nullptr);

    Modo ModoDesenho() const { return modo_; }
    void ModoDesenho(Modo modo);

    QPixmap Picture() const { return picture_; }
    void Picture(const QPixmap& figura);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QPixmap picture_;
    Modo modo_ = Ladrilhada;
};

} // namespace zov::platform
