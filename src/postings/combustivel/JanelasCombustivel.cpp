/*
 * Lists the fuel windows for the shell, each entry joining a form's name, number, menu key and
 * title to a lambda that creates the form. Building the list constructs no window: a form comes
 * into being when its lambda is called, a new one each time.
 */
#include "postings/combustivel/JanelasCombustivel.h"

#include "postings/combustivel/frmFrm00322.h"
#include "postings/combustivel/frmFrm00406.h"
#include "postings/combustivel/frmFrm00409.h"
#include "postings/combustivel/frmFrm00411.h"

namespace zov::lancamentos {

shell::ListaJanelas JanelasCombustivel() {
    const auto e = shell::TipoJanela::Entrada;
    return {
        {"frmFrm00406", 406, "Menu_Frm00406", "Limite Mensal de Abastecimento por Valor", e, {"Veiculo_saldo1"},
         [] { return new frmFrm00406(); }},
        {"frmFrm00322", 322, "Menu_Frm00322", "Lançar Abastecimento", e, {"Abastecimento"},
         [] { return new frmFrm00322(); }},
        {"frmFrm00411", 411, "Menu_Frm00411", "Distribuição de Abastecimento", e, {"Distribui"},
         [] { return new frmFrm00411(); }},
        {"frmFrm00409", 409, "Menu_Frm00409", "Consulta de Abastecimentos", e, {"Item abastece"},
         [] { return new frmFrm00409(); }},
    };
}

} // namespace zov::lancamentos
