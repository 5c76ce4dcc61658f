#pragma once

#include <QString>

#include <vector>

namespace zov::shell {

// What a menu item (or a tool-bar button) does when it is chosen.
enum class AcaoMenu {
    Submenu,   // opens its own items
    Separador, // a line between items
    Entrada,   // entry opener: restore when minimised, else show; focus (alvo: the window's class)
    Modal,     // modal opener: restore when minimised, else show modally and wait
    Relatorio, // report opener: as Entrada, the report's preview standing in when it is shown
    NaoModal,  // a tool window restored when minimised, else shown (frmSeleQueries, frmInfoDB)
    Programa,  // starts the program named alvo, without waiting
    Comando    // a procedure of the main window or of the screen framework named by alvo
};

// One row of the main window's menu tree. Items are created in the order of the table; each one's
// parent comes before it.
struct ItemMenu {
    const char* nome;   // object name of the item: "Menu_Frm00314", "Menu_318(0)", "Menu_N1"
    const char* pai;    // object name of the parent menu; nullptr for the menu bar and the pop-up
    const char* titulo; // caption with its "&" accelerator (UTF-8)
    const char* atalho; // key sequence ("Ctrl+S", "F5"); nullptr for none
    int numero;         // menu number of the rights; 0 when the item has no right
    AcaoMenu acao;
    const char* alvo; // the window's class, the program or the command; nullptr for none
};

// The main window's menu tree, the menu bar's menus first in their order, then the browse grid's
// pop-up menu "Menu_PropGrade" (not on the menu bar).
const std::vector<ItemMenu>& TabelaMenuPrincipal();

// The row named nome; nullptr when there is none.
const ItemMenu* ItemMenuPorNome(const QString& nome);

// Depth of an item: 1 for a menu of the menu bar (and the pop-up), 2 for its items, 3 for the items
// of a sub-menu.
int ProfundidadeMenu(const ItemMenu& item);

// The item's Tag: its menu number, "|" and its depth ("304|1"); the empty text when it has no number.
QString TagMenu(const ItemMenu& item);

// The pop-up menu of a window's browse grid.
inline constexpr const char* kMenuGrade = "Menu_PropGrade";

} // namespace zov::shell
