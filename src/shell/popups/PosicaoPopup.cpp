#include "shell/popups/PosicaoPopup.h"

#include "shell/campos/FormataCampos.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zov::shell {

QRect RetanguloDoCampo(const FormataCampos& campo) {
    auto naTela = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    const QWidget* caixa = campo.CtPri();
    const QWidget* fundo = campo.CtFdo();
    if (!fundo) return caixa ? naTela(caixa) : QRect();
    // The label behind the box, or beside it past the look-up button: the field spans both, so
    // a list drops from the box's left edge and the other pop-ups keep to the label's right edge.
    if (!caixa || !caixa->isVisible() || caixa->window() != fundo->window()) return naTela(fundo);
    return naTela(fundo).united(naTela(caixa));
}

QPoint LugarDoPopup(const QRect& campo, QSize tamanho, Alinhamento alinhamento, int distancia) {
    const QScreen* tela = QGuiApplication::screenAt(campo.center());
    if (!tela) tela = QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->geometry() : QRect(0, 0, 1 << 15, 1 << 15);
    int x = alinhamento == Alinhamento::Esquerda ? campo.left() : campo.right() - distancia - tamanho.width() + 1;
    // Whole on the screen: a list of a field near the right edge moves left rather than lose its
    // last columns past it.
    x = std::max(std::min(x, area.right() + 1 - tamanho.width()), area.left());
    int y = campo.bottom() + 1 + distancia;
    if (y + tamanho.height() > area.bottom() + 1) y = campo.top() - distancia - tamanho.height();
    return {x, y};
}

} // namespace zov::shell
