/*
 * Asks each start-up question in a modal dialog that lives only for the call. Answers travel
 * through the session globals, so only the folder question looks at how its dialog ended.
 */
#include "shell/inicio/DialogosInicio.h"

#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "shell/inicio/ListaUnidades.h"
#include "shell/inicio/frmControle.h"
#include "shell/inicio/frmSelempre.h"

namespace zov::shell {

DialogosInicio::~DialogosInicio() = default;

void DialogosInicio::PerguntaEstacao(const ServicosSessao& servicos) {
    frmControle dialogo(servicos);
    // The number selects which question frmControle asks: 1 here, 0 for a folder, 2 for the
    // identification.
    dialogo.Iniciaform(1);
    dialogo.exec();
}

void DialogosInicio::PerguntaPasta(const ServicosSessao& servicos, int indice) {
    frmControle dialogo(servicos);
    // Tells the dialog which database's folder is asked for; a refusal clears that same entry of
    // gDirBancos.
    dialogo.Tag = indice;
    dialogo.Iniciaform(0);
    // Left with Esc after a folder that could not be created: that folder is no answer.
    if (dialogo.exec() != QDialog::Accepted) core::gDirBancos[indice].clear();
}

void DialogosInicio::EscolheUnidade(const ServicosSessao& servicos) {
    frmSelempre dialogo(
        ListaUnidades(core::gDirAplicacao, core::gDBEngine().Workspaces(0), servicos.criaBancoArquivo));
    dialogo.exec();
}

void DialogosInicio::Identifica(const ServicosSessao& servicos, const std::function<void()>& aplicaDireitos) {
    frmControle dialogo(servicos, aplicaDireitos);
    dialogo.Iniciaform(2);
    dialogo.exec();
}

} // namespace zov::shell
