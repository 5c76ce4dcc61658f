/*
 * Paints a vertical two-colour gradient with a line of rotated text into a label. Setting a new
 * colour resolves it and repaints through Draw, which turns the height into pixels, renders into a
 * pixmap of the label's size and hands that over. Pinta does the drawing itself and needs only a
 * painter. The label is held through a QPointer, so painting simply stops once it has been
 * destroyed.
 */
#include "core/dialogos/LogoLateral.h"

#include "core/dialogos/Twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace zov::core {

namespace {

constexpr int kMaximoFaixas = 255; // gradient steps at most, about

// start + diferenca × passo ÷ total, rounded half to even (the integer
// conversion of the gradient's colour steps, so the bands fall where the stored pictures expect).
int Componente(int inicio, int diferenca, int passo, int total) {
    return int(std::lrint(inicio + double(diferenca) * passo / total));
}

} // namespace

LogoLateral::LogoLateral()
    : m_ini(TraduzCor(kCorTituloAtivo)), m_corIni(kCorTituloAtivo), m_fim(TraduzCor(kCorFaceBotao)),
      m_corFim(kCorFaceBotao) {}

void LogoLateral::PicLogo(QLabel* picture) {
    m_picLogo = picture;
    if (picture != nullptr)
        picture->setSizePolicy(picture->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
}

void LogoLateral::CorIni(CorJanela cor) {
    if (cor == m_corIni) return;
    m_corIni = cor;
    m_ini = TraduzCor(cor);
    Redesenha();
}

void LogoLateral::CorFim(CorJanela cor) {
    if (cor == m_corFim) return;
    m_corFim = cor;
    m_fim = TraduzCor(cor);
    Redesenha();
}

void LogoLateral::Redesenha() {
    if (m_picLogo) Draw(0);
}

void LogoLateral::Draw(double alturaTwips) {
    if (!m_picLogo) return;
    QLabel& pic = *m_picLogo;
    const int porPixelY = TwipsPorPixelY(pic);
    const long twipsAltura = alturaTwips > 0 ? std::lrint(alturaTwips) : long(pic.height()) * porPixelY;
    const int altura = int(twipsAltura / porPixelY);
    if (pic.width() <= 0 || pic.height() <= 0) return;

    QPixmap imagem(pic.size());
    // A new pixmap has undefined contents, and a gradient shorter than the label leaves part of it
    // uncovered.
    imagem.fill(pic.palette().color(pic.backgroundRole()));
    QPainter pintor(&imagem);
    Pinta(pintor, altura, pic.width(), pic.font(), pic.logicalDpiY(),
          pic.palette().color(pic.foregroundRole()));
    pintor.end();
    pic.setPixmap(imagem);
}

void LogoLateral::Pinta(QPainter& pintor, int altura, int largura, const QFont& fonte, int dpiY,
                        const QColor& corTexto) const {
    // A band of no height has nothing to paint (and would divide by zero below).
    if (altura <= 0 || largura <= 0) return;
    // Integer division: a height of 600 gives bands of 600 / 255 = 2 pixels, and qMax keeps the
    // step at 1 for small heights, without which the loop would never advance.
    const int faixa = qMax(1, altura / kMaximoFaixas);
    const int dr = m_fim.red() - m_ini.red();
    const int dg = m_fim.green() - m_ini.green();
    const int db = m_fim.blue() - m_ini.blue();
    QColor atual = m_ini;
    // Bands are laid from the bottom up, each in the colour worked out by the previous pass. With
    // height 100 and a component going from 0 to 200, the band at y = 50 uses passo 49, so 98.
    for (int y = altura; y >= 0; y -= faixa) {
        pintor.fillRect(QRect(0, y - faixa, largura, faixa), atual);
        const int passo = altura - y;
        atual =
            QColor(Componente(m_ini.red(), dr, passo, altura), Componente(m_ini.green(), dg, passo, altura),
                   Componente(m_ini.blue(), db, passo, altura));
    }

    if (m_logotipo.isEmpty()) return;
    const QFont rotulo = MontaFonte(fonte, dpiY);
    pintor.save();
    pintor.setFont(rotulo);
    pintor.setPen(corTexto);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    // Text turned 90 degrees anticlockwise: it starts kMargemTexto above the bottom and rises, the
    // tops of the letters towards the left edge.
    pintor.translate(0, altura - kMargemTexto);
    pintor.rotate(-90);
    // After the rotation the local y axis points right, so a baseline at the ascent puts the
    // letter tops at the left edge.
    pintor.drawText(QPointF(0, QFontMetricsF(rotulo).ascent()), m_logotipo);
    pintor.restore();
}

QFont LogoLateral::MontaFonte(const QFont& base, int dpiY) {
    QFont fonte(base.family());
    // Points are rounded to a whole number before the conversion: 8.25 becomes 8, and 8 * 96 / 72
    // gives 11 pixels at 96 dpi. A font set in pixels reports no point size and keeps its pixel
    // size.
    if (base.pointSizeF() > 0)
        fonte.setPixelSize(qMax(1, int(std::lrint(std::lrint(base.pointSizeF()) * dpiY / 72.0))));
    else
        fonte.setPixelSize(qMax(1, base.pixelSize()));
    fonte.setItalic(base.italic());
    fonte.setUnderline(base.underline());
    fonte.setStrikeOut(base.strikeOut());
    fonte.setWeight(base.bold() ? QFont::Bold : QFont::Normal);
    fonte.setStyleStrategy(QFont::PreferAntialias);
    return fonte;
}

} // namespace zov::core
