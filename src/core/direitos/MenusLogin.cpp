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
    tabelas->Seek(QStringLiteral(">="), {grupo, vazio});
    while (!tabelas->NoMatch() && !tabelas->Eof()) {
        if (tabelas->Fields(QStringLiteral("Grupo")).Value().toString() != grupo ||
            tabelas->Fields(QStringLiteral("BD")).Value().toString() != vazio)
            break;
        const QString nome = Cifra(tabelas->Fields(QStringLiteral("Nome")).Value().toString());
        const QString direitos = Cifra(tabelas->Fields(QStringLiteral("Permissoes")).Value().toString());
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

const QList<MenuDaTabela>& MenusDasTabelas() {
    static const QList<MenuDaTabela> tabela = {
        {"Usuario", "Menu_Frm00305"},
        {"Usuario", "Menu_364(0)"},
        {"Veiculo", "Menu_Frm00307"},
        {"Veiculo", "Menu_Rel00329"},
        {"Veiculo", "Menu_Rel00351"},
        {"Veiculo", "Menu_Rel00392"},
        {"Veiculo", "Menu_Rel00393"},
        {"Veiculo", "Menu_364(14)"},
        {"Motorista", "Menu_Frm00308"},
        {"Motorista", "Menu_Rel00330"},
        {"Combustivel", "Menu_Frm00309"},
        {"Combustivel", "Menu_Rel00334"},
        {"Natureza", "Menu_Frm00310"},
        {"Natureza", "Menu_Rel00331"},
        {"Secretaria", "Menu_Frm00311"},
        {"Secretaria", "Menu_Rel00328"},
        {"Secretaria", "Menu_Rel00355"},
        {"Secretaria", "Menu_Rel00400"},
        {"Tipo_servico", "Menu_Frm00312"},
        {"Tipo_servico", "Menu_Rel00332"},
        {"Pecas", "Menu_Frm00313"},
        {"Pecas", "Menu_Rel00333"},
        {"Pecas", "Menu_364(7)"},
        {"Municipio", "Menu_Frm00314"},
        {"Viagem", "Menu_318(0)"},
        {"Viagem", "Menu_338(0)"},
        {"Viagem", "Menu_338(1)"},
        {"Retorno", "Menu_318(1)"},
        {"Retorno", "Menu_338(2)"},
        {"Retorno", "Menu_338(3)"},
        {"Abastecimento", "Menu_Frm00322"},
        {"Abastecimento", "Menu_364(3)"},
        {"Abastecimento", "Menu_364(4)"},
        {"Abastecimento", "Menu_364(11)"},
        {"Reposicao", "Menu_Frm00324"},
        {"Reposicao", "Menu_364(5)"},
        {"Reposicao", "Menu_364(6)"},
        {"Servicos", "Menu_Frm00326"},
        {"Servicos", "Menu_364(9)"},
        {"Servicos", "Menu_364(10)"},
        {"Item abastece", "Menu_Rel00349"},
        {"Item abastece", "Menu_Rel00401"},
        {"Item abastece", "Menu_384(2)"},
        {"Item abastece", "Menu_Frm00409"},
        {"Tempo", "Menu_364(12)"},
        {"Contrato", "Menu_Frm00379"},
        {"Contrato", "Menu_384(0)"},
        {"Contrato", "Menu_384(1)"},
        {"Fornecedor", "Menu_Frm00381"},
        {"Veiculo_saldo1", "Menu_Frm00406"},
        {"Distribui", "Menu_Frm00411"},
        {"Distribui", "Menu_364(1)"},
        {"Coordenador", "Menu_Frm00416"},
        {"Orcamento", "Menu_Frm00417"},
        {"Orcamento", "Menu_364(2)"},
        {"Multas", "Menu_Frm00423"},
        {"Multas", "Menu_364(13)"},
        {"Escala", "Menu_Frm00427"},
        {"Tempo_km", "Menu_Frm00432"},
        {"Tempo_km", "Menu_Rel00434"},
        {"Tempo_pneu", "Menu_Frm00433"},
        {"Tempo_pneu", "Menu_Frm437"},
        {"Relnota", "Menu_364(8)"},
        {"Veiculo_locado", "Menu_Frm00443"},
        {"Veiculo_cedido", "Menu_Frm00444"},
        {"Responsavel_abastece", "Menu_Frm00445"},
        {"Responsavel_servico", "Menu_Frm00446"},
        {"Tabela_989", "Menu_Frm00449"},
        {"Tabela_990", "Menu_Frm00450"},
        {"Tabela_erro", "Menu_Frm00451"},
        {"Tabela_sim", "Menu_Frm00453"},
        {"Tabela_991", "Menu_Frm00454"},
        {"Tabela_992", "Menu_Frm00455"},
        {"Tabela_994", "Menu_Frm00456"},
        {"Tabela_995", "Menu_Frm00458"},
    };
    return tabela;
}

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
            visiveis.insert(m.nome, Concede(lista.value(numero), 0));
        }
    } catch (const engine::DbError& e) {
        // Rights that cannot be read hide every numbered item.
        qWarning().noquote() << QStringLiteral("AplicaPermissoesMenus") << e.numero() << e.descricao();
        for (const MenuDireito& m : menus)
            if (MenuComDireito(m.tag)) visiveis.insert(m.nome, false);
    }
    return visiveis;
}

QHash<QString, bool> VisibilidadeMenusLogin(const QList<MenuDireito>& menus) {
    QHash<QString, bool> visiveis = AplicaPermissoesMenus(menus);
    for (const MenuDaTabela& linha : MenusDasTabelas()) {
        const MenuDireito* item = Procura(menus, QLatin1String(linha.menu));
        if (!item) continue;
        visiveis.insert(item->nome,
                        Permissao(0, QLatin1String(linha.tabela), 1) != 0 && PermissaoMenu(item->tag) != 0);
    }
    return visiveis;
}

} // namespace zov::core
