#pragma once

#include <QIcon>

namespace zov::platform {

// The program's own icon (a fuel pump), drawn at the sizes title bars, task bars and window lists
// ask for. Built once; every call gives the same icon.
const QIcon& IconeDoPrograma();

// Makes it the icon of every window of the program: top-level windows, the windows of the work
// area and the dialogs take the application's icon unless they set one of their own.
void InstalaIconeDoPrograma();

} // namespace zov::platform
