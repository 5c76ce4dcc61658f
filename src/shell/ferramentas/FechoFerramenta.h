#pragma once

class QWidget;

namespace zov::shell {

class Tela;
struct LocalConfiguracao;

// Where the tool windows keep their settings: the unit's INI file under the station prefix.
LocalConfiguracao LocalFerramentas();

// The close of a tool window that stands in the main window's area: its settings are saved and
// the tool bar refreshed (FechaTela), then its frame in the area goes with it.
void FechaFerramenta(Tela& janela, QWidget& widget);

// The tool bar and the menus follow a tool window that stands in the main window's area: they are
// recomputed for it now and whenever its frame becomes the active one (its print command, say).
void SegueAtivacaoFerramenta(Tela& janela, QWidget& widget);

} // namespace zov::shell
