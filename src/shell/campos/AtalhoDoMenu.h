#pragma once

// The menu's keys while a pop-up of a box is open. The pop-up is a window of its own, so the
// keys of the main window's menu (Ctrl+S Gravar, Ctrl+A Cancelar, F5 Primeiro ...) would not reach
// the menu from it: typed in the list, the calendar or the calculator they did nothing, and the
// clerk saw no save and no message. The pop-up closes as Esc closes it and the item acts, as the
// same key does from the box itself.
class QAction;
class QKeyEvent;
class QWidget;

namespace zov::shell {

// The enabled menu item of the box's window that the key stands for; nullptr when none.
QAction* AcaoDoAtalho(const QWidget* caixa, const QKeyEvent* tecla);

} // namespace zov::shell
