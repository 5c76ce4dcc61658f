#include "shell/principal/AreaCliente.h"

#include <QPainter>
#include <QPalette>

namespace zov::shell {

AreaCliente::AreaCliente(QWidget* parent) : QMdiArea(parent) {
    setObjectName(QStringLiteral("AreaCliente"));
    Repinta();
}

void AreaCliente::Figura(const QPixmap& figura) {
    m_figura = figura;
    Repinta();
}

QPixmap AreaCliente::Fundo() const {
    const QSize tamanho = viewport()->size().expandedTo(QSize(1, 1));
    QPixmap fundo(tamanho);
    fundo.fill(palette().color(QPalette::Window));
    if (!m_figura.isNull()) {
        const QPixmap ajustada = m_figura.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter pintor(&fundo);
        pintor.drawPixmap((tamanho.width() - ajustada.width()) / 2,
                          (tamanho.height() - ajustada.height()) / 2, ajustada);
    }
    return fundo;
}

void AreaCliente::resizeEvent(QResizeEvent* evento) {
    QMdiArea::resizeEvent(evento);
    Repinta();
}

void AreaCliente::Repinta() {
    setBackground(QBrush(Fundo()));
}

} // namespace zov::shell
