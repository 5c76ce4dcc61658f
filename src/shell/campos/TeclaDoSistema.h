#pragma once

class QKeyEvent;

namespace zov::shell {

// Key codes as the field controller's KeyDown receives them (the system's virtual key codes).
enum CodigoTecla : int {
    kVkBackspace = 8,
    kVkTab = 9,
    kVkEnter = 13,
    kVkShift = 16,
    kVkEspaco = 32,
    kVkPageUp = 33,
    kVkPageDown = 34,
    kVkEnd = 35,
    kVkHome = 36,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkDelete = 46,
    kVkF4 = 115,
};

// Shift state bits of KeyDown.
enum EstadoShift : int { kShift = 1, kCtrl = 2, kAlt = 4 };

// The virtual key code of a key press; 0 for a key the system has no code for.
int CodigoDaTecla(const QKeyEvent* evento);
// The shift state bits of a key press.
int ShiftDaTecla(const QKeyEvent* evento);
// The character code KeyPress receives for the key: the character typed, 13 for Enter, 8 for
// Backspace, 3, 22 and 24 for copy, paste and cut, 1 to 26 for other Ctrl+letter keys; 0 when the key
// types nothing (arrows, function keys, Tab, Esc, Alt combinations).
int CaracterDaTecla(const QKeyEvent* evento);

} // namespace zov::shell
