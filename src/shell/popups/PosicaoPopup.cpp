#include "shell/popups/PosicaoPopup.h"

#include "shell/campos/FormataCampos.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zov::shell {

QRect RetanguloDoCampo(const FormataCampos& campo) {
    const QWidget* referencia = campo.CtFdo() ? static_cast<QWidget*>(campo.CtFdo()) : campo.CtPri();
    if (!referencia) return {};
    return QRect(referencia->mapToGlobal(QPoint(0, 0)), referencia->size());
}

QPoint LugarDoPopup(const QRect& campo, QSize tamanho, Alinhamento alinhamento, int distancia) {
    const QScreen* tela = QGuiApplication::screenAt(campo.center());
    if (!tela) tela = QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->geometry() : QRect(0, 0, 1 << 15, 1 << 15);
    int x = alinhamento == Alinhamento::Esquerda ? campo.left() : campo.right() - distancia - tamanho.width() + 1;
    x = std::max(x, area.left());
    int y = campo.bottom() + 1 + distancia;
    if (y + tamanho.height() > area.bottom() + 1) y = campo.top() - distancia - tamanho.height();
    return {x, y};
}

} // namespace zov::shell
