/*
 * Describes the trip, return, fine and due-change windows to the shell, each entry pairing its
 * identifiers and title with a factory that builds a new window per call.
 */
#include "postings/viagens/LancamentosViagens.h"

#include "postings/viagens/ConsultaTroca.h"
#include "postings/viagens/frmFrm00318.h"
#include "postings/viagens/frmFrm00319.h"
#include "postings/viagens/frmFrm00423.h"

namespace zov::lancamentos {

shell::ListaJanelas JanelasViagens() {
    const auto e = shell::TipoJanela::Entrada;
    return {
        {"frmFrm00318", 318, "Menu_318(0)", "Viagem do Veículo", e, {"Viagem"}, [] { return new frmFrm00318(); }},
        {"frmFrm00319", 319, "Menu_318(1)", "Retorno da Viagem", e, {"Retorno"}, [] { return new frmFrm00319(); }},
        {"frmFrm00423", 423, "Menu_Frm00423", "Multas do Veículo", e, {"Multas"}, [] { return new frmFrm00423(); }},
        {"frmFrm00432", 432, "Menu_Frm00432", "Consulta Troca de Óleo", e, {"Tempo_km"},
         [] { return new ConsultaTroca(ConsultaTrocaOleo()); }},
        {"frmFrm00433", 433, "Menu_Frm00433", "Consulta Troca de Pneu", e, {"Tempo_pneu"},
         [] { return new ConsultaTroca(ConsultaTrocaPneu()); }},
    };
}

} // namespace zov::lancamentos
