#pragma once

class QKeyEvent;
class QPushButton;
class QWidget;

namespace zov::platform {

// Enter on a button, as a dialog takes it: a focused push button is pressed; on an option or a check
// box, `padrao` (the window's default button) when one is given. True when a button was pressed;
// Enter anywhere else (a box being typed into) presses nothing.
bool EnterNoBotao(const QKeyEvent& tecla, QWidget* foco, QPushButton* padrao = nullptr);

} // namespace zov::platform
