#include "shell/principal/LinhaUsuario.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace zov::shell {

QString TextoQueCabe(const QString& texto, const QFontMetrics& fm, int largura) {
    if (fm.horizontalAdvance(texto) <= largura) return texto;
    const QString separador = QStringLiteral(" | ");
    QStringList partes = texto.split(separador);
    const auto maior = std::max_element(partes.begin(), partes.end(), [&fm](const QString& a, const QString& b) {
        return fm.horizontalAdvance(a) < fm.horizontalAdvance(b);
    });
    const QString longa = *maior;
    *maior = QString();
    const int resto = fm.horizontalAdvance(partes.join(separador));
    *maior = fm.elidedText(longa, Qt::ElideMiddle, std::max(0, largura - resto));
    // A label too narrow even for the other parts shows what its start holds.
    return fm.elidedText(partes.join(separador), Qt::ElideRight, largura);
}

void LinhaUsuario::Mostra(const QString& texto) {
    m_inteiro = texto;
    Encaixa();
}

void LinhaUsuario::resizeEvent(QResizeEvent* evento) {
    QLabel::resizeEvent(evento);
    Encaixa();
}

void LinhaUsuario::showEvent(QShowEvent* evento) {
    QLabel::showEvent(evento);
    Encaixa();
}

// A label not shown yet has no width of its own: it holds the whole text until it is.
void LinhaUsuario::Encaixa() {
    const int largura = contentsRect().width() - 2 * margin() - (indent() > 0 ? indent() : 0);
    const QString mostrado = isVisible() ? TextoQueCabe(m_inteiro, fontMetrics(), largura) : m_inteiro;
    setText(mostrado);
    setToolTip(mostrado == m_inteiro ? QString() : m_inteiro);
}

} // namespace zov::shell
