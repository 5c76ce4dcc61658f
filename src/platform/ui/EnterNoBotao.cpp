/*
 * Turns an Enter key press into a click, choosing the button from the focused widget.
 */
#include "platform/ui/EnterNoBotao.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

namespace zov::platform {

bool EnterNoBotao(const QKeyEvent& tecla, QWidget* foco, QPushButton* padrao) {
    if (tecla.key() != Qt::Key_Return && tecla.key() != Qt::Key_Enter) return false;
    auto* botao = qobject_cast<QAbstractButton*>(foco);
    if (!botao) return false;
    // A check box is a QAbstractButton but no QPushButton, so it falls through to padrao.
    QPushButton* alvo = qobject_cast<QPushButton*>(botao);
    if (!alvo) alvo = padrao;
    if (!alvo || !alvo->isEnabled() || !alvo->isVisible()) return false;
    alvo->click();
    return true;
}

} // namespace zov::platform
