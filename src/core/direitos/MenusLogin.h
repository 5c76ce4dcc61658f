#pragma once

#include "core/direitos/Permissoes.h"

#include <QHash>
#include <QList>
#include <QString>

namespace zov::core {

// A menu item whose visibility also needs the consult right on a table of database 0 (the main
// window builds these rows from its window descriptors).
struct MenuDaTabela {
    QString tabela;
    QString menu; // object name of the item
};

// The current group's own menu rights over `menus`: for every item whose Tag begins with a number
// above 0, its name and whether it is visible (its row is a sound rights value whose first digit is
// "1"). A row still missing after one rebuild, or damaged, hides the item. Items without a right
// are not in the answer. Rights that cannot be read (an engine error) hide every numbered item.
QHash<QString, bool> AplicaPermissoesMenus(const QList<MenuDireito>& menus);

// What the main window shows after a login: AplicaPermissoesMenus, then every item of `tabelas`
// that is among `menus` is visible exactly when the group may consult the table
// (Permissao(0, tabela, 1)) and has the right on the item (PermissaoMenu of its Tag).
// Answers item name -> visible; items absent from the answer keep their visibility.
QHash<QString, bool> VisibilidadeMenusLogin(const QList<MenuDireito>& menus, const QList<MenuDaTabela>& tabelas);

} // namespace zov::core
