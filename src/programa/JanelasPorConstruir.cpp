#include "programa/JanelasPorConstruir.h"

#include "shell/tela/CodigosTela.h"

namespace zov::programa {

namespace {

using shell::TipoJanela;

// The administration windows of "Configurações" and the graph settings.
shell::ListaJanelas Administracao() {
    const auto m = TipoJanela::Modal;
    return {
        {"frmSenhas", shell::NumeroTela::frmSenhas, "Menu_Senhas", "Criar Usuário do Sistema", m},
        {"MudaData", 0, "Menu_Mudadata", "Mudar formato da data", m},
        {"frmFrm00369", 369, "Menu_Frm00369", "Novo Exercício", m},
        {"frmFrm00371", 371, "Menu_Frm00371", "Mudar Unidade Gestora", m},
        {"frmCompactador", 0, "Menu_Frmcompa", "Backup / Restauração", m},
    };
}

} // namespace

const shell::ListaJanelas& JanelasPorConstruir() {
    static const shell::ListaJanelas lista = Administracao();
    return lista;
}

} // namespace zov::programa
