#pragma once

#include "shell/janelas/RegistroJanelas.h"

#include <QStringList>

namespace zov::shell {

// Menu numbers from this one up belong to the menu alone (menus of the menu bar, tools, record
// commands); below it an item carries the screen number of the window it opens.
inline constexpr int kPrimeiroNumeroSoDoMenu = 900;

// Where the main window's menu and tool bar disagree with the window descriptors:
//  - the descriptors among themselves (RegistroJanelas::Divergencias);
//  - a menu item or button that opens a window with no descriptor (a window not built yet still
//    has one, without a factory);
//  - a menu item whose number is not its window's screen number, or whose opener is not the
//    descriptor's;
//  - a descriptor whose menu item is missing or opens another window.
// Empty when everything agrees.
QStringList DivergenciasDoMenu(const RegistroJanelas& registro);

} // namespace zov::shell
