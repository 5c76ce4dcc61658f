/*
 * Builds the list that gives the shell six administration windows for data corrections and import.
 * An entry carries a window's name, number, menu key, title and modal kind, plus a lambda that
 * makes a new form on every call, so building the list creates no form itself.
 */
#include "admin/correcoes/JanelasCorrecoes.h"

#include "admin/correcoes/frmFrm00374.h"
#include "admin/correcoes/frmFrm00388.h"
#include "admin/correcoes/frmFrm00390.h"
#include "admin/correcoes/frmFrm00405.h"
#include "admin/correcoes/frmFrm00438.h"
#include "admin/correcoes/frmFrm00440.h"

namespace zov::admin {

shell::ListaJanelas JanelasCorrecoes() {
    const auto m = shell::TipoJanela::Modal;
    // In each entry the number repeats the digits of the form's name and menu key.
    return {
        {"frmFrm00374", 374, "Menu_Frm00374", "Atualizar Secretaria no Abastecimento", m, {},
         [] { return new frmFrm00374(); }},
        {"frmFrm00388", 388, "Menu_Frm00388", "Mudar secretaria", m, {},
         [] { return new frmFrm00388(); }},
        {"frmFrm00390", 390, "Menu_Frm00390", "Importar Dados", m, {}, [] { return new frmFrm00390(); }},
        {"frmFrm00405", 405, "Menu_Frm00405", "Apagar todos os abastecimentos", m, {},
         [] { return new frmFrm00405(); }},
        {"frmFrm00438", 438, "Menu_Frm00438", "Atualizar Contrato nos Veículos", m, {},
         [] { return new frmFrm00438(); }},
        {"frmFrm00440", 440, "Menu_Frm00440", "Atualizar Valor no Abastecimento", m, {},
         [] { return new frmFrm00440(); }},
    };
}

} // namespace zov::admin
