/*
 * Turns the current group's stored menu rights into a map from item name to visible or hidden.
 * AplicaPermissoesMenus reads the group's menu rows in one pass, asks for one rebuild when a
 * number is lacking, and settles each numbered item. VisibilidadeMenusLogin starts from that map
 * and overwrites the items tied to a table, which need both rights. The group is taken from
 * gGrupoUsuario, so that has to be set before either is called.
 */
#include "core/direitos/MenusLogin.h"

#include "core/direitos/TabelasDireitos.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"

#include <QDebug>

namespace zov::core {

using namespace direitos;

namespace {

// The current group's menu rows: menu number -> first digit.
QHash<QString, QString> MenusDoGrupo() {
    QHash<QString, QString> lista;
    auto tabelas = AbreTabela(kTabelas, kIndiceTabelas);
    const QString grupo = Cifra(gGrupoUsuario);
    const QString vazio = Cifra(QString());
    // Only the group and the BD value are given, so the seek lands on the first menu row of the
    // group and the loop reads on until either value changes.
    tabelas->Seek(QStringLiteral(">="), {grupo, vazio});
    while (!tabelas->NoMatch() && !tabelas->Eof()) {
        if (tabelas->Fields(QStringLiteral("Grupo")).Value().toString() != grupo ||
            tabelas->Fields(QStringLiteral("BD")).Value().toString() != vazio)
            break;
        const QString nome = Cifra(tabelas->Fields(QStringLiteral("Nome")).Value().toString());
        const QString direitos = Cifra(tabelas->Fields(QStringLiteral("Permissoes")).Value().toString());
        // "M.304" is kept under "304", the form NumeroMenu gives, with the whole four-digit value;
        // Concede picks the digit later.
        lista.insert(nome.mid(kPrefixoMenu.size()), direitos);
        tabelas->MoveNext();
    }
    return lista;
}

const MenuDireito* Procura(const QList<MenuDireito>& menus, const QString& nome) {
    for (const MenuDireito& m : menus)
        if (m.nome.compare(nome, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

} // namespace

QHash<QString, bool> AplicaPermissoesMenus(const QList<MenuDireito>& menus) {
    QHash<QString, bool> visiveis;
    try {
        QHash<QString, QString> lista = MenusDoGrupo();
        bool reconstruiu = false;
        for (const MenuDireito& m : menus) {
            if (!MenuComDireito(m.tag)) continue;
            const QString numero = NumeroMenu(m.tag);
            if (!lista.contains(numero) && !reconstruiu) {
                // A rebuild grants a new item to every group; one is enough to settle every item.
                reconstruiu = true;
                AtualizaPermissoes(-1, -1);
                lista = MenusDoGrupo();
            }
            // A number still lacking yields an empty text, which Concede refuses, so the item is
            // hidden.
            visiveis.insert(m.nome, Concede(lista.value(numero), 0));
        }
    } catch (const engine::DbError& e) {
        // Rights that cannot be read hide every numbered item.
        qWarning().noquote() << QStringLiteral("AplicaPermissoesMenus") << e.numero() << e.descricao();
        // Replaces any answers already given before the error, so no half-decided map gets out.
        for (const MenuDireito& m : menus)
            if (MenuComDireito(m.tag)) visiveis.insert(m.nome, false);
    }
    return visiveis;
}

QHash<QString, bool> VisibilidadeMenusLogin(const QList<MenuDireito>& menus, const QList<MenuDaTabela>& tabelas) {
    QHash<QString, bool> visiveis = AplicaPermissoesMenus(menus);
    for (const MenuDaTabela& linha : tabelas) {
        const MenuDireito* item = Procura(menus, linha.menu);
        if (!item) continue;
        // Keyed by item->nome, since Procura ignores case and the spelling in linha.menu could add
        // a second key for the same item.
        visiveis.insert(item->nome, Permissao(0, linha.tabela, 1) != 0 && PermissaoMenu(item->tag) != 0);
    }
    return visiveis;
}

} // namespace zov::core
