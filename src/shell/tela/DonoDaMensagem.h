#pragma once

class QWidget;

namespace zov::shell {

// The window a message box speaks for: the modal dialog in front, else the active window (or the
// window of its work area that is active, when it holds one), else the program's main window (the
// visible window that holds the work area), else any visible window. A box given this parent is a
// dialog of that window: the window system keeps it above the window and gives it no minimise or
// maximise button. nullptr only while no window is shown.
QWidget* DonoDaMensagem();

} // namespace zov::shell
