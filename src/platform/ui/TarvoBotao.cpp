/*
 * Lays out and paints a push button in one of three ways: caption beside the picture, caption
 * under it, or picture alone. The setters store a choice and ask for a new layout or icon;
 * sizeHint and paintEvent then read the same flags and margins, so a change to one must be matched
 * in the other. The plain layout is left to QPushButton.
 */
#include "platform/ui/TarvoBotao.h"

#include <QIcon>
#include <algorithm>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace zov::platform {

TarvoBotao::TarvoBotao(QWidget* parent) : QPushButton(parent) {
    // Relays the base signal, so whatever makes QPushButton emit clicked also emits Click.
    connect(this, &QPushButton::clicked, this, &TarvoBotao::Click);
}

void TarvoBotao::Picture(const QPixmap& figura) {
    picture_ = figura;
    AtualizaIcone();
}

void TarvoBotao::Picture2(const QPixmap& figura) {
    picture2_ = figura;
    AtualizaIcone();
}

// Both pictures go into one QIcon, which picks by mode; without a second picture the style derives
// the disabled look from the first.
void TarvoBotao::AtualizaIcone() {
    QIcon icone(picture_);
    if (!picture2_.isNull()) icone.addPixmap(picture2_, QIcon::Disabled);
    setIcon(icone);
    if (!picture_.isNull()) setIconSize(picture_.size());
}

void TarvoBotao::LegendaAbaixo(bool abaixo) {
    legendaAbaixo_ = abaixo;
    updateGeometry();
    update();
}

void TarvoBotao::LegendaVisivel(bool visivel) {
    // An unchanged value returns early, sparing the parent a needless layout pass.
    if (legendaVisivel_ == visivel) return;
    legendaVisivel_ = visivel;
    updateGeometry();
    update();
}

namespace {
constexpr int kMargem = 3;                  // px between the frame, the picture and the caption
constexpr QSize kFiguraCompacta(24, 24);    // px of a picture shown without its caption
} // namespace

QSize TarvoBotao::sizeHint() const {
    // Hiding the caption counts only in the caption-below layout.
    if (!legendaAbaixo_) return QPushButton::sizeHint();
    const QSize icone = icon().isNull() ? QSize(0, 0) : iconSize();
    if (!legendaVisivel_) {
        // Each side is capped on its own: a 32x16 picture counts as 24x16, giving a hint of 32x24.
        const QSize figura = icone.boundedTo(kFiguraCompacta);
        return {figura.width() + 2 * kMargem + 2, figura.height() + 2 * kMargem + 2};
    }
    if (text().isEmpty()) return QPushButton::sizeHint();
    const QFontMetrics medidas(font());
    const int largura = std::max(icone.width(), medidas.horizontalAdvance(text())) + 2 * kMargem + 2;
    const int altura = icone.height() + medidas.height() + 3 * kMargem;
    return {largura, altura};
}

void TarvoBotao::paintEvent(QPaintEvent* evento) {
    if (!legendaAbaixo_ || (legendaVisivel_ && text().isEmpty())) {
        QPushButton::paintEvent(evento);
        return;
    }
    QStylePainter pintor(this);
    QStyleOptionButton opcao;
    initStyleOption(&opcao);
    pintor.drawControl(QStyle::CE_PushButtonBevel, opcao);
    const QRect area = rect().adjusted(kMargem, kMargem, -kMargem, -kMargem);
    const QIcon::Mode modo = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    if (!legendaVisivel_) {
        icon().paint(&pintor, area, Qt::AlignCenter, modo);
        return;
    }
    const QSize icone = icon().isNull() ? QSize(0, 0) : iconSize();
    if (!icon().isNull())
        icon().paint(&pintor, QRect(area.left(), area.top(), area.width(), icone.height()), Qt::AlignCenter, modo);
    // The caption starts 1 px under the picture, as kMargem / 2 is an integer division.
    const QRect legenda(area.left(), area.top() + icone.height() + kMargem / 2, area.width(),
                        area.height() - icone.height() - kMargem / 2);
    pintor.drawItemText(legenda, Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), text(),
                        QPalette::ButtonText);
}

} // namespace zov::platform
