/*
 * Each of the four functions first looks for a replacement callback in costuras and, when one is
 * set, calls that alone; otherwise it goes to the shell's boxes or to core's rights lookup. The
 * callbacks are looked up at each call, so setting or clearing one takes effect from the next call
 * on.
 */
#include "admin/correcoes/AvisosCorrecao.h"

#include "admin/correcoes/Costuras.h"
#include "core/direitos/Permissoes.h"
#include "core/sessao/Sessao.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/RespostaDialogo.h"

namespace zov::admin {

void MensagemCorrecao(QMessageBox::Icon icone, const QString& texto) {
    if (costuras::MensagemDaCorrecao)
        costuras::MensagemDaCorrecao(icone, texto);
    else
        shell::MostraMensagem(icone, core::gTituloMsg, texto);
}

bool PerguntaCorrecao(const QString& texto) {
    if (costuras::PerguntaDaCorrecao) return costuras::PerguntaDaCorrecao(texto);
    return shell::PerguntaSimNao(QMessageBox::Question, core::gTituloMsg, texto, QMessageBox::No);
}

void ErroCorrecao(const engine::DbError& erro) {
    if (costuras::ErroDaCorrecao)
        costuras::ErroDaCorrecao(erro);
    else
        shell::MostraErroBanco(erro);
}

bool PermissaoCorrecao(int bd, const QString& tabela, int item) {
    if (costuras::PermissaoDaCorrecao) return costuras::PermissaoDaCorrecao(bd, tabela, item);
    // Any nonzero result counts as granted.
    return core::Permissao(bd, tabela, item) != 0;
}

} // namespace zov::admin
