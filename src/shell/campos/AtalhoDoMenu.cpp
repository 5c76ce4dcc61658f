/*
 * Matches a key press against the shortcuts of the QActions below the box's window and returns the
 * first enabled match, leaving the trigger to the caller.
 */
#include "shell/campos/AtalhoDoMenu.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace zov::shell {

QAction* AcaoDoAtalho(const QWidget* caixa, const QKeyEvent* tecla) {
    if (!caixa || !tecla) return nullptr;
    switch (tecla->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return nullptr;
    default:
        break;
    }
    // The keypad flag is dropped because contains compares whole key combinations, modifiers
    // included.
    const QKeySequence atalho(
        QKeyCombination(tecla->modifiers() & ~Qt::KeypadModifier, Qt::Key(tecla->key())));
    const auto acoes = caixa->window()->findChildren<QAction*>();
    for (QAction* acao : acoes)
        if (acao->isEnabled() && acao->shortcuts().contains(atalho)) return acao;
    return nullptr;
}

} // namespace zov::shell
