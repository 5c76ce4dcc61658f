#pragma once

#include "audit_export/revisao/JanelaRevisao.h"

namespace zov::audit_export::revisao {

// The review windows of the month's export tables and of the critique of the last check.
DefinicaoRevisao VeiculosGeral();   // frmFrm00449, Tabela_989 (file VM)
DefinicaoRevisao VeiculosLocados(); // frmFrm00450, Tabela_990 (file VL)
DefinicaoRevisao VeiculosCedidos(); // frmFrm00454, Tabela_991 (file VC)
DefinicaoRevisao Finalidades();     // frmFrm00455, Tabela_992 (file DV)
DefinicaoRevisao Abastecimentos();  // frmFrm00456, Tabela_994 (file CV)
DefinicaoRevisao Manutencoes();     // frmFrm00458, Tabela_995 (file CM)
DefinicaoRevisao Critica();         // frmFrm00451, Tabela_erro

} // namespace zov::audit_export::revisao
