#pragma once

#include <functional>

class QString;

namespace zov::platform {
class TarvoGrid;
}

namespace zov::shell {

class Tela;

// Each tick of the main window's refresh timer: every entry window with a browse grid that stands
// idle and browsing behind the active one reads its current record again; a record another station
// deleted meanwhile moves the window off it. An edit in progress is never touched. Nobody asked for
// these reads: each is tried without waiting, and a window whose file another station holds keeps
// what it shows until a later tick, with no note.
void RefrescaTelas(Tela* ativa);

// "Apagar colunas": hides the grid columns the user selected (or the one of the current cell);
// aviso tells when none is chosen. The window then fits its filter boxes to the columns.
void ApagaColunas(Tela& janela, platform::TarvoGrid& grade, const std::function<void(const QString&)>& aviso);

// "Remontar a grade": shows every column again, except those whose caption holds "~".
void RemontaGrade(platform::TarvoGrid& grade);

} // namespace zov::shell
