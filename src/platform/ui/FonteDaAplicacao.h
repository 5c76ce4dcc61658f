#pragma once

#include <QFont>
#include <QString>

namespace zov::platform {

// The font every window of the programs is laid out for: its sizes, captions and boxes were fitted
// to this family at this size. A machine's default font (whatever its font configuration picks
// first) has other widths and heights, so the programs never take it.
QFont FonteDaAplicacao();

// Makes FonteDaAplicacao the application's font, before any window is made. False when the family
// is not installed on this machine (the windows are then drawn in a substitute and may not fit);
// the program goes on, and says so on its error output.
bool DefineFonteDaAplicacao();

} // namespace zov::platform
