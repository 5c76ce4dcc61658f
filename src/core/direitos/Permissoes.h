#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace zov::core {

// Rights of the user groups. They live in three tables of database 0 (gBD(0)), every value passed
// through CriptoNome with the key gChavePermissoes:
//   PW~Grupos   Nome
//   PW~Usuarios Nome, Senha (a SenhaProtegida, not scrambled), Grupo, Obs
//   PW~Tabelas  Grupo, BD, Nome, Permissoes
// A row of PW~Tabelas is a table right (BD = the database's file name, Nome = the table's name,
// both upper case) or a menu right (BD = the empty text, Nome = "M." and the menu number).
// Permissoes holds four digits "0"/"1": consult, insert, alter, delete; new rows get "1111".
// Tables whose names hold "~", and the engine's system and hidden tables, have no rights.

// A numbered item of the main window's menus.
struct MenuDireito {
    QString nome; // object name of the item: "Menu_Frm00307", "Menu_364(14)"
    QString tag;  // the menu number, "|" and the depth ("304|1"); no right unless it begins with a number > 0
};

// The menu items that rights are kept for: the main window registers its items once, before
// any rebuild, so that every rebuild (at start-up, maintenance or on a missing right) keeps the
// menu rows in step. While none are registered the menu rows are left as they are.
void DefineMenusPrincipal(QList<MenuDireito> menus);
const QList<MenuDireito>& MenusPrincipal();

// Bootstraps or rebuilds the rights.
//  reconstroi 0: nothing unless PW~Grupos is empty (the start-up call); any other value: rebuild.
//  bd >= 0 limits the table scan and the removal of stale table rows to that database; -1: all three.
// On an empty PW~Grupos it adds the group named after resource text 11166 (upper case) and the user
// "SUPERVISOR" of that group whose password is the setting gSenhaInicial (upper case). Then: menu
// rows in step with the registered menus; on a rebuild, table rows of vanished tables removed; a
// "1111" row added for every group lacking one for a listed table or a numbered menu item.
// All of it in one unit of work. Returns false on an engine error (logged; nothing is kept).
bool AtualizaPermissoes(int reconstroi, int bd);
// The same, registering `menus` first (DefineMenusPrincipal).
bool AtualizaPermissoes(int reconstroi, int bd, const QList<MenuDireito>& menus);

// Menu rows in step with the registered menus: rows numbered above 0 whose number no item carries
// are deleted (a row numbered 0 is kept), a "1111" row is added for every group lacking one for
// an item. Returns false on an engine error (logged; nothing is kept).
bool SincronizaMenus();

// The current group's (gGrupoUsuario) right on table `tabela` (any case) of database `bd`.
// item 1..4: -1 when that digit (consult, insert, alter, delete) is "1" in a sound value (Concede),
// else 0: a missing, short or damaged value denies.
// item 0: the mask 2 × consult + 4 × insert + 8 × alter + 16 × delete.
// A name holding "~" gives 0 at once; a missing row triggers AtualizaPermissoes(-1, bd) and a
// second look, and gives 0 when still missing. An engine error gives 0 (logged), but for a read
// the user gave up while another station held the file (3059), thrown on: no right was read.
int Permissao(int bd, const QString& tabela, int item);

// The current group's right on the menu item of `tag`: -1 when its row is a sound value whose first
// digit is "1", else 0. A missing row triggers AtualizaPermissoes(-1, -1) and a second look; still
// missing, damaged, or an engine error (logged), gives 0.
int PermissaoMenu(const QString& tag);

// The menu number a Tag carries: the part before the first "|" ("304" of "304|1").
QString NumeroMenu(const QString& tag);
// True when the Tag begins with a number above 0.
bool MenuComDireito(const QString& tag);

} // namespace zov::core
