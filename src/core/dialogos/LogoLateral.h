#pragma once

#include "core/dialogos/CorSistema.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>

class QLabel;
class QPainter;

namespace zov::core {

// The narrow band down the left side of many dialogs and report windows: a vertical colour gradient
// from CorIni at the bottom to CorFim at the top, and Logotipo written upward from 16 pixels above
// the bottom edge in the picture box's font and text colour. The window sets the picture box, the
// text and, if it wishes, the colours in its load and calls Draw after every resize.
class LogoLateral {
public:
    static constexpr int kMargemTexto = 16; // pixels between the bottom edge and the text's start

    // CorIni = the active title bar's system colour, CorFim = the button faces' system colour, both
    // resolved now; Logotipo empty; no picture box.
    LogoLateral();

    void Logotipo(const QString& texto) { m_logotipo = texto; } // does not repaint
    QString Logotipo() const { return m_logotipo; }

    // The picture box painted by Draw. Its height is left to the window: its vertical size policy
    // is set to ignore the picture, so that the window can shrink it again.
    void PicLogo(QLabel* picture);

    // A colour equal to the stored one changes nothing. Any other is stored and resolved now (a
    // system colour takes its present value), and the band is repainted at once when there is a
    // picture box.
    CorJanela CorIni() const { return m_corIni; }
    void CorIni(CorJanela cor);
    CorJanela CorFim() const { return m_corFim; }
    void CorFim(CorJanela cor);

    // Paints the band into the picture box. alturaTwips: the height of the gradient in twips, 0 or
    // less for the picture box's present height. Does nothing without a picture box.
    void Draw(double alturaTwips = 0);

    // Paints the band on any device: gradient over altura × largura pixels, then the text in fonte
    // (point size as the picture box's font, dpiY of the device the band is meant for).
    void Pinta(QPainter& pintor, int altura, int largura, const QFont& fonte, int dpiY,
               const QColor& corTexto) const;

private:
    static QFont MontaFonte(const QFont& base, int dpiY);
    void Redesenha();

    QPointer<QLabel> m_picLogo;
    QString m_logotipo;
    QColor m_ini;
    CorJanela m_corIni = 0;
    QColor m_fim;
    CorJanela m_corFim = 0;
};

} // namespace zov::core
