/*
 * Describes the maintenance windows to the shell as entry windows, each row pairing its
 * identification with a function that creates it.
 */
#include "postings/manutencao/JanelasManutencao.h"

#include "postings/manutencao/frmFrm00324.h"
#include "postings/manutencao/frmFrm00326.h"
#include "postings/manutencao/frmFrm00417.h"

namespace zov::lancamentos {

shell::ListaJanelas JanelasManutencao() {
    const auto e = shell::TipoJanela::Entrada;
    // The lambdas run only when called, so building this list creates no window.
    return {
        {"frmFrm00324", 324, "Menu_Frm00324", "Manutenção de Veículo", e, {"Reposicao"},
         [] { return new frmFrm00324(); }},
        {"frmFrm00326", 326, "Menu_Frm00326", "Outros Serviços", e, {"Servicos"}, [] { return new frmFrm00326(); }},
        {"frmFrm00417", 417, "Menu_Frm00417", "Ordem de Serviços", e, {"Orcamento"}, [] { return new frmFrm00417(); }},
    };
}

} // namespace zov::lancamentos
