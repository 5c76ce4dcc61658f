#include "programa/JanelasPorConstruir.h"

#include "shell/tela/CodigosTela.h"

namespace zov::programa {

namespace {

using shell::TipoJanela;

shell::ListaJanelas Relatorios() {
    const auto r = TipoJanela::Relatorio;
    return {
        {"frmRel00364", 364, "Menu_364(0)", "Ficha de Cadastro de Veículo", r, {"Usuario"}},
        {"frmRel00414", 414, "Menu_364(1)", "Distribuição de Abastecimento", r, {"Distribui"}},
        {"frmRel00419", 419, "Menu_364(2)", "Ordem de Serviços", r, {"Orcamento"}},
        {"frmRel00395", 395, "Menu_364(3)", "Autorização de Abastecimento", r, {"Abastecimento"}},
        {"frmRel00377", 377, "Menu_364(7)", "Reposição de Peças por Secretaria", r, {"Pecas"}},
        {"frmRel00441", 441, "Menu_364(8)", "Reposição de Peças Resumido", r, {"Relnota"}},
        {"frmRel00362", 362, "Menu_364(10)", "Relação de Serviços por Veículo", r, {"Servicos"}},
        {"frmRel00424", 424, "Menu_364(13)", "Demonstrativo de Multas", r, {"Multas"}},
        {"frmRel00426", 426, "Menu_364(14)", "Relação de Licenciamento Mensal", r, {"Veiculo"}},
        // Printed from the plate look-up of the fill-ups only; no menu item.
        {"frmRel00439", 439, {}, "Consulta por Placa", r},
    };
}

// The audit-court export and its consults.
shell::ListaJanelas Tce() {
    const auto e = TipoJanela::Entrada;
    return {
        {"frmFrm00453", 453, "Menu_Frm00453", "Gerar Arquivos do SIM", e, {"Tabela_sim"}},
        {"frmFrm00451", 451, "Menu_Frm00451", "Consulta Crítica", e, {"Tabela_erro"}},
        {"frmFrm00449", 449, "Menu_Frm00449", "Consulta Veículos Geral", e, {"Tabela_989"}},
        {"frmFrm00450", 450, "Menu_Frm00450", "Consulta Veiculo Locado", e, {"Tabela_990"}},
        {"frmFrm00454", 454, "Menu_Frm00454", "Consulta Veículo Cedido", e, {"Tabela_991"}},
        {"frmFrm00455", 455, "Menu_Frm00455", "Consulta Finalidade do Veiculo", e, {"Tabela_992"}},
        {"frmFrm00456", 456, "Menu_Frm00456", "Consulta Abastecimento", e, {"Tabela_994"}},
        {"frmFrm00458", 458, "Menu_Frm00458", "Consulta Manutenção", e, {"Tabela_995"}},
    };
}

// The administration windows of "Configurações" and the graph settings.
shell::ListaJanelas Administracao() {
    const auto m = TipoJanela::Modal;
    return {
        {"frmFrm00440", 440, "Menu_Frm00440", "Atualizar Valor no Abastecimento", m},
        {"frmFrm00438", 438, "Menu_Frm00438", "Atualizar Contrato nos Veículos", m},
        {"frmFrm00390", 390, "Menu_Frm00390", "Importar Dados", m},
        {"frmFrm00388", 388, "Menu_Frm00388", "Mudar secretaria", m},
        {"frmSenhas", shell::NumeroTela::frmSenhas, "Menu_Senhas", "Criar Usuário do Sistema", m},
        {"MudaData", 0, "Menu_Mudadata", "Mudar formato da data", m},
        {"frmFrm00405", 405, "Menu_Frm00405", "Apagar todos os abastecimentos", m},
        {"frmFrm00374", 374, "Menu_Frm00374", "Atualizar Secretaria no Abastecimento", m},
        {"frmFrm00369", 369, "Menu_Frm00369", "Novo Exercício", m},
        {"frmFrm00371", 371, "Menu_Frm00371", "Mudar Unidade Gestora", m},
        {"frmCompactador", 0, "Menu_Frmcompa", "Backup / Restauração", m},
    };
}

} // namespace

const shell::ListaJanelas& JanelasPorConstruir() {
    static const shell::ListaJanelas lista = Relatorios() + Tce() + Administracao();
    return lista;
}

} // namespace zov::programa
