/*
 * Translates a Qt key event into the three numbers the field controller works with: a virtual key
 * code, a set of shift bits and a typed character. The three functions are independent, hold no
 * state and read the event they are given, so it must not be null.
 */
#include "shell/campos/TeclaDoSistema.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace zov::shell {

int CodigoDaTecla(const QKeyEvent* evento) {
    const int tecla = evento->key();
    // Qt gives letters and digits their ASCII values, which are also their virtual key codes:
    // Key_A is 65 in both.
    if ((tecla >= Qt::Key_A && tecla <= Qt::Key_Z) || (tecla >= Qt::Key_0 && tecla <= Qt::Key_9))
        return tecla;
    // F1 is 112 and the rest follow in order, so F4 gives 112 + 3 = 115, the value of kVkF4.
    if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F24) return 112 + (tecla - Qt::Key_F1);
    switch (tecla) {
    case Qt::Key_Backspace:
        return kVkBackspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab; the Shift itself shows up in ShiftDaTecla.
    case Qt::Key_Backtab:
        return kVkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kVkEnter;
    case Qt::Key_Shift:
        return kVkShift;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return kVkEspaco;
    case Qt::Key_PageUp:
        return kVkPageUp;
    case Qt::Key_PageDown:
        return kVkPageDown;
    case Qt::Key_End:
        return kVkEnd;
    case Qt::Key_Home:
        return kVkHome;
    case Qt::Key_Left:
        return kVkLeft;
    case Qt::Key_Up:
        return kVkUp;
    case Qt::Key_Right:
        return kVkRight;
    case Qt::Key_Down:
        return kVkDown;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return kVkDelete;
    default:
        return 0;
    }
}

int ShiftDaTecla(const QKeyEvent* evento) {
    const auto mods = evento->modifiers();
    return (mods & Qt::ShiftModifier ? kShift : 0) | (mods & Qt::ControlModifier ? kCtrl : 0) |
           (mods & Qt::AltModifier ? kAlt : 0);
}

int CaracterDaTecla(const QKeyEvent* evento) {
    // Tested before the modifiers and Delete, because a platform may bind these to keys such as
    // Ctrl+Insert or Shift+Delete, which the tests below would turn into 0.
    if (evento->matches(QKeySequence::Copy)) return 3;
    if (evento->matches(QKeySequence::Paste)) return 22;
    if (evento->matches(QKeySequence::Cut)) return 24;
    const auto mods = evento->modifiers();
    if (mods & Qt::AltModifier) return 0;
    const int tecla = evento->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return 13;
    if (tecla == Qt::Key_Backspace) return 8;
    // Delete can carry the text 127, which would pass the control character test at the end.
    if (tecla == Qt::Key_Delete) return 0;
    // Ctrl+A gives 1 and Ctrl+Z gives 26; Enter and Backspace have already returned, so Ctrl does
    // not change their codes.
    if (mods & Qt::ControlModifier)
        return tecla >= Qt::Key_A && tecla <= Qt::Key_Z ? tecla - Qt::Key_A + 1 : 0;
    const QString texto = evento->text();
    if (texto.size() != 1 || texto.at(0).unicode() < 32) return 0;
    return texto.at(0).unicode();
}

} // namespace zov::shell
