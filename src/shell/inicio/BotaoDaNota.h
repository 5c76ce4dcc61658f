#pragma once

#include <QPushButton>
#include <QString>

namespace zov::shell {

// The give-up button of a wait note. A click on it, its Alt key or Esc on the note gives up the
// wait; it never takes the keyboard focus nor answers Enter, so a clerk still typing when the note
// comes up (a space, an Enter) does not give up the operation by accident.
inline QPushButton* BotaoDaNota(const QString& texto) {
    auto* botao = new QPushButton(texto);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setAutoDefault(false);
    return botao;
}

} // namespace zov::shell
