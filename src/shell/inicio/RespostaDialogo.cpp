/*
 * Picks the box for a failure by its form: text recognised as an error is split into source,
 * number and description for the shared DBox, and a DbError goes to that same box as an object.
 */
#include "shell/inicio/RespostaDialogo.h"

#include "core/dialogos/DBox.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/tela/RespostaExecutar.h"

namespace zov::shell {

void MostraRespostaDialogo(const QString& resposta) {
    if (resposta.isEmpty()) return;
    if (!RespostaExecutar::EhTextoErro(resposta)) {
        MostraMensagem(QMessageBox::Critical, core::gTituloMsg, resposta);
        return;
    }
    const RespostaExecutar::Erro erro = RespostaExecutar::Interpreta(resposta);
    core::DBox& caixa = core::DBox::Compartilhado();
    // The shared box is filled with this error before it is shown.
    caixa.NumErro(erro.numero);
    caixa.Pendente = {erro.origem, erro.numero, erro.descricao};
    caixa.Show();
}

void MostraErroBanco(const engine::DbError& erro) {
    core::DBox& caixa = core::DBox::Compartilhado();
    caixa.Erro(erro);
    caixa.Show();
}

} // namespace zov::shell
