/*
 * Describes the administration windows to the shell as a list of modal entries, each joining a
 * menu name and a title to a function that creates the window.
 */
#include "admin/gestao/JanelasGestao.h"

#include "admin/gestao/frmCompactador.h"
#include "admin/gestao/frmFrm00369.h"
#include "admin/gestao/frmFrm00371.h"
#include "admin/gestao/frmSenhas.h"
#include "shell/tela/CodigosTela.h"

namespace zov::admin {

shell::ListaJanelas JanelasGestao() {
    const auto m = shell::TipoJanela::Modal;
    // The lambdas run `new` only when called, so building this list constructs no window.
    return {
        {"frmSenhas", shell::NumeroTela::frmSenhas, "Menu_Senhas", "Criar Usuário do Sistema", m, {},
         [] { return new frmSenhas; }},
        {"frmFrm00369", 369, "Menu_Frm00369", "Novo Exercício", m, {}, [] { return new frmFrm00369; }},
        {"frmFrm00371", 371, "Menu_Frm00371", "Mudar Unidade Gestora", m, {}, [] { return new frmFrm00371; }},
        {"frmCompactador", 0, "Menu_Frmcompa", "Backup / Restauração", m, {}, [] { return new frmCompactador; }},
    };
}

} // namespace zov::admin
