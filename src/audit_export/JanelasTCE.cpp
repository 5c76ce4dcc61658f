#include "audit_export/JanelasTCE.h"

#include "audit_export/frmFrm00453.h"

namespace zov::audit_export {

shell::ListaJanelas JanelasExportacaoTCE() {
    const auto e = shell::TipoJanela::Entrada;
    return {
        {"frmFrm00453", 453, "Menu_Frm00453", "Gerar Arquivos do SIM", e, {"Tabela_sim"},
         [] { return new frmFrm00453(); }},
    };
}

} // namespace zov::audit_export
