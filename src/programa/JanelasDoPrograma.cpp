/*
 * Joins the window lists of the subsystems into the single list that the main window works from.
 */
#include "programa/JanelasDoPrograma.h"

#include "output/grade/GradeDaTela.h"
#include "output/infobd/frmInfoDB.h"
#include "postings/combustivel/JanelasCombustivel.h"
#include "postings/manutencao/JanelasManutencao.h"
#include "postings/viagens/LancamentosViagens.h"
#include "admin/correcoes/JanelasCorrecoes.h"
#include "admin/gestao/JanelasGestao.h"
#include "audit_export/JanelasTCE.h"
#include "programa/JanelasPorConstruir.h"
#include "registries/Catalogos.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/lists/RelatoriosListas.h"
#include "shell/ferramentas/LigacaoFerramentas.h"

namespace zov::programa {

// The calls run when the list is built, but principal itself is only handed on to the tools' and
// output lists, not called here, so the main window need not be asked for at this point. The
// windows without a factory come last. A subsystem with a new list function has to be added to
// this sum, or its windows stay out of the program's list.
shell::ListaJanelas JanelasDoPrograma(std::function<shell::mdiZOV*()> principal) {
    return registries::JanelasCadastros() + lancamentos::JanelasCombustivel() + lancamentos::JanelasManutencao() +
           lancamentos::JanelasViagens() + reports::JanelasRelatoriosListas() +
           reports::JanelasRelatoriosViagens() +
           reports::JanelasRelatoriosConsumo() +
           reports::JanelasRelatoriosAbastecimento() +
           reports::JanelasRelatoriosVeiculos() +
           audit_export::JanelasExportacaoTCE() +
           admin::JanelasGestao() +
           admin::JanelasCorrecoes() +
           shell::JanelasFerramentas(principal) + output::JanelasInformacaoBanco() + output::JanelasSaida(principal) + JanelasPorConstruir();
}

} // namespace zov::programa
