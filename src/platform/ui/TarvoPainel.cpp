/*
 * Paints an optional picture, stretched or tiled, behind a styled frame; both setters only store
 * their value and schedule a repaint.
 */
#include "platform/ui/TarvoPainel.h"

#include <QPainter>

namespace zov::platform {

TarvoPainel::TarvoPainel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
}

void TarvoPainel::Picture(const QPixmap& figura) {
    picture_ = figura;
    update();
}

void TarvoPainel::ModoDesenho(Modo modo) {
    modo_ = modo;
    update();
}

void TarvoPainel::paintEvent(QPaintEvent* evento) {
    if (!picture_.isNull()) {
        QPainter pintor(this);
        if (modo_ == Esticada) {
            pintor.setRenderHint(QPainter::SmoothPixmapTransform);
            pintor.drawPixmap(rect(), picture_);
        } else {
            pintor.drawTiledPixmap(rect(), picture_);
        }
    }
    // The frame is painted last because the picture fills the whole rectangle and would otherwise
    // cover the border.
    QFrame::paintEvent(evento);
}

} // namespace zov::platform
