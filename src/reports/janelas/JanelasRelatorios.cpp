/*
 * Keeps one table of the report windows and serves it in four slices, one for each family. Each
 * public function asks DaFamilia for its family, which builds the table anew, picks the rows with
 * that tag and moves their descriptors into the list it returns. No state is kept between calls,
 * so every call yields fresh descriptors. The order of rows within a family is the order the
 * caller receives, while the order of the families among themselves has no effect.
 */
#include "reports/janelas/JanelasRelatorios.h"

#include "reports/comum/DescritorComEMail.h"
#include "reports/consumption/frmRel00349.h"
#include "reports/consumption/frmRel00350.h"
#include "reports/consumption/frmRel00351.h"
#include "reports/consumption/frmRel00355.h"
#include "reports/consumption/frmRel00392.h"
#include "reports/consumption/frmRel00393.h"
#include "reports/consumption/frmRel00396.h"
#include "reports/consumption/frmRel00400.h"
#include "reports/fuel/frmRel00378.h"
#include "reports/fuel/frmRel00384.h"
#include "reports/fuel/frmRel00395.h"
#include "reports/fuel/frmRel00401.h"
#include "reports/fuel/frmRel00402.h"
#include "reports/fuel/frmRel00414.h"
#include "reports/fuel/frmRel00439.h"
#include "reports/trips/frmRel00338.h"
#include "reports/trips/frmRel00339.h"
#include "reports/trips/frmRel00340.h"
#include "reports/trips/frmRel00341.h"
#include "reports/trips/frmRel00343.h"
#include "reports/trips/frmRel00345.h"
#include "reports/trips/frmRel00347.h"
#include "reports/trips/frmRel00359.h"
#include "reports/vehicles/frmRel00362.h"
#include "reports/vehicles/frmRel00364.h"
#include "reports/vehicles/frmRel00377.h"
#include "reports/vehicles/frmRel00419.h"
#include "reports/vehicles/frmRel00424.h"
#include "reports/vehicles/frmRel00426.h"
#include "reports/vehicles/frmRel00441.h"

namespace zov::reports {

namespace {

// The tag decides which public function returns a window. It cannot be worked out from the menu
// name: items of Menu_364 occur in all four families, such as Menu_364(4) in Viagens, Menu_364(12)
// in Consumo, Menu_364(3) in Abastecimento and Menu_364(0) in Veiculos.
enum class Familia { Viagens, Consumo, Abastecimento, Veiculos };

// Pairs a descriptor with its family only for the filtering in DaFamilia; the tag is dropped there
// and callers see the descriptor alone.
struct JanelaDaFamilia {
    Familia familia;
    shell::DescritorJanela descritor;
};

// Every window: its family, screen number, menu item (none for a window opened only by another
// window), caption and rights table. A family's windows stand in its menu order.
std::vector<JanelaDaFamilia> Tabela() {
    using F = Familia;
    // The window class and the screen number are written separately in each row, so a new or
    // changed row must keep them in step, as frmRel00338 goes with 338. A new window also needs
    // its header included above. Rows are placed by menu order and not by number: 359 stands
    // before 347 because Menu_364(6) comes before Menu_364(9).
    return {
        {F::Viagens, DescritorComEMail<frmRel00338>(338, "Menu_338(0)", "Protocolo de Saída", "Viagem")},
        {F::Viagens, DescritorComEMail<frmRel00339>(339, "Menu_338(1)", "Saída por Período", "Viagem")},
        {F::Viagens, DescritorComEMail<frmRel00340>(340, "Menu_338(2)", "Protocolo de Retorno", "Retorno")},
        {F::Viagens, DescritorComEMail<frmRel00341>(341, "Menu_338(3)", "Retorno por Período", "Retorno")},
        {F::Viagens, DescritorComEMail<frmRel00343>(343, "Menu_364(4)", "Requisição de Abastecimento", "Abastecimento")},
        {F::Viagens, DescritorComEMail<frmRel00345>(345, "Menu_364(5)", "Reposição de Peças", "Reposicao")},
        {F::Viagens, DescritorComEMail<frmRel00359>(359, "Menu_364(6)", "Reposição de Peças por Veículo", "Reposicao")},
        {F::Viagens, DescritorComEMail<frmRel00347>(347, "Menu_364(9)", "Requisição de Serviços", "Servicos")},

        {F::Consumo, DescritorComEMail<frmRel00349>(349, "Menu_Rel00349", "Relatório de Despesa", "Item abastece")},
        {F::Consumo, DescritorComEMail<frmRel00351>(351, "Menu_Rel00351", "Consumo Geral por Veículo", "Veiculo")},
        {F::Consumo, DescritorComEMail<frmRel00355>(355, "Menu_Rel00355", "Consumo Geral por Secretaria", "Secretaria")},
        {F::Consumo, DescritorComEMail<frmRel00392>(392, "Menu_Rel00392", "Demonstrativo de Consumo Acumulado", "Veiculo")},
        {F::Consumo, DescritorComEMail<frmRel00393>(393, "Menu_Rel00393", "Demonstrativo de Consumo do Mês", "Veiculo")},
        {F::Consumo, DescritorComEMail<frmRel00350>(350, "Menu_364(12)", "Controle Individual de Veículo", "Tempo")},
        {F::Consumo, DescritorComEMail<frmRel00396>(396, "Menu_364(11)", "Consumo de Lubrificantes por Veículo", "Abastecimento")},
        {F::Consumo, DescritorComEMail<frmRel00400>(400, "Menu_Rel00400", "Consumo Geral Combustível e Lubrificante", "Secretaria")},

        {F::Abastecimento, DescritorComEMail<frmRel00384>(384, "Menu_384(0)", "Contratos Cadastrados", "Contrato")},
        {F::Abastecimento, DescritorComEMail<frmRel00378>(378, "Menu_384(1)", "Contratos à vencer", "Contrato")},
        {F::Abastecimento, DescritorComEMail<frmRel00402>(402, "Menu_384(2)", "Abastecimentos por Contrato", "Item abastece")},
        {F::Abastecimento, DescritorComEMail<frmRel00401>(401, "Menu_Rel00401", "Abastecimento por Secretaria", "Item abastece")},
        {F::Abastecimento, DescritorComEMail<frmRel00395>(395, "Menu_364(3)", "Autorização de Abastecimento", "Abastecimento")},
        {F::Abastecimento, DescritorComEMail<frmRel00414>(414, "Menu_364(1)", "Distribuição de Abastecimento", "Distribui")},
        // Printed from the plate look-up of the fill-ups only.
        {F::Abastecimento, DescritorComEMail<frmRel00439>(439, nullptr, "Consulta por Placa", "Abastecimento")},

        {F::Veiculos, DescritorComEMail<frmRel00364>(364, "Menu_364(0)", "Ficha de Cadastro de Veículo", "Usuario")},
        {F::Veiculos, DescritorComEMail<frmRel00419>(419, "Menu_364(2)", "Ordem de Serviços", "Orcamento")},
        {F::Veiculos, DescritorComEMail<frmRel00362>(362, "Menu_364(10)", "Relação de Serviços por Veículo", "Servicos")},
        {F::Veiculos, DescritorComEMail<frmRel00426>(426, "Menu_364(14)", "Relação de Licenciamento Mensal", "Veiculo")},
        {F::Veiculos, DescritorComEMail<frmRel00377>(377, "Menu_364(7)", "Reposição de Peças por Secretaria", "Pecas")},
        {F::Veiculos, DescritorComEMail<frmRel00441>(441, "Menu_364(8)", "Reposição de Peças Resumido", "Relnota")},
        {F::Veiculos, DescritorComEMail<frmRel00424>(424, "Menu_364(13)", "Demonstrativo de Multas", "Multas")},
    };
}

// Filters the table while keeping its order. For Familia::Abastecimento it skips the rows of the
// other families and returns 384, 378, 402, 401, 395, 414 and 439, in that sequence. A family
// without rows would give an empty list.
shell::ListaJanelas DaFamilia(Familia familia) {
    shell::ListaJanelas janelas;
    // The loop keeps the temporary table alive until it ends, and the reference is not const so
    // that descriptors can be moved out. Moving is harmless because this table belongs to this
    // call alone; if Tabela ever returned a shared or cached table, the first call would empty it
    // for later ones.
    for (JanelaDaFamilia& j : Tabela())
        if (j.familia == familia) janelas.push_back(std::move(j.descritor));
    return janelas;
}

} // namespace

// These four wrappers keep Familia private to this unit. A new family needs its own enumerator,
// its rows in the table and a wrapper here, or its windows would reach no caller.
shell::ListaJanelas JanelasRelatoriosViagens() { return DaFamilia(Familia::Viagens); }
shell::ListaJanelas JanelasRelatoriosConsumo() { return DaFamilia(Familia::Consumo); }
shell::ListaJanelas JanelasRelatoriosAbastecimento() { return DaFamilia(Familia::Abastecimento); }
shell::ListaJanelas JanelasRelatoriosVeiculos() { return DaFamilia(Familia::Veiculos); }

} // namespace zov::reports
