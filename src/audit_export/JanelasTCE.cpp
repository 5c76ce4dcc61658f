/*
 * Lists the windows of the court export for the shell, each entry pairing its identifiers, title
 * and table name with a factory that makes the window on demand. The review windows share one
 * class and differ in the definition function handed to Revisao, whereas the export window has a
 * class of its own.
 */
#include "audit_export/JanelasTCE.h"

#include "audit_export/frmFrm00453.h"
#include "audit_export/revisao/DefinicoesRevisao.h"

namespace zov::audit_export {

namespace {

std::function<QWidget*()> Revisao(revisao::DefinicaoRevisao (*definicao)()) {
    // Only the function pointer is captured; the definition is built afresh each time the factory
    // is called.
    return [definicao] { return new revisao::JanelaRevisao(definicao()); };
}

} // namespace

shell::ListaJanelas JanelasExportacaoTCE() {
    const auto e = shell::TipoJanela::Entrada;
    return {
        {"frmFrm00453", 453, "Menu_Frm00453", "Gerar Arquivos do SIM", e, {"Tabela_sim"},
         [] { return new frmFrm00453(); }},
        {"frmFrm00451", 451, "Menu_Frm00451", "Consulta Crítica", e, {"Tabela_erro"}, Revisao(revisao::Critica)},
        {"frmFrm00449", 449, "Menu_Frm00449", "Consulta Veículos Geral", e, {"Tabela_989"},
         Revisao(revisao::VeiculosGeral)},
        {"frmFrm00450", 450, "Menu_Frm00450", "Consulta Veiculo Locado", e, {"Tabela_990"},
         Revisao(revisao::VeiculosLocados)},
        {"frmFrm00454", 454, "Menu_Frm00454", "Consulta Veículo Cedido", e, {"Tabela_991"},
         Revisao(revisao::VeiculosCedidos)},
        {"frmFrm00455", 455, "Menu_Frm00455", "Consulta Finalidade do Veiculo", e, {"Tabela_992"},
         Revisao(revisao::Finalidades)},
        {"frmFrm00456", 456, "Menu_Frm00456", "Consulta Abastecimento", e, {"Tabela_994"},
         Revisao(revisao::Abastecimentos)},
        {"frmFrm00458", 458, "Menu_Frm00458", "Consulta Manutenção", e, {"Tabela_995"},
         Revisao(revisao::Manutencoes)},
    };
}

} // namespace zov::audit_export
