#include "admin/gestao/JanelasGestao.h"

#include "admin/gestao/frmCompactador.h"
#include "admin/gestao/frmSenhas.h"
#include "shell/tela/CodigosTela.h"

namespace zov::admin {

shell::ListaJanelas JanelasGestao() {
    const auto m = shell::TipoJanela::Modal;
    return {
        {"frmSenhas", shell::NumeroTela::frmSenhas, "Menu_Senhas", "Criar Usuário do Sistema", m, {},
         [] { return new frmSenhas; }},
        {"frmCompactador", 0, "Menu_Frmcompa", "Backup / Restauração", m, {}, [] { return new frmCompactador; }},
    };
}

} // namespace zov::admin
