#include "admin/correcoes/AvisosCorrecao.h"

#include "core/direitos/Permissoes.h"
#include "core/sessao/Sessao.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/RespostaDialogo.h"

namespace zov::admin {

AvisosCorrecao AvisosCorrecaoPadrao() {
    AvisosCorrecao avisos;
    avisos.mensagem = [](QMessageBox::Icon icone, const QString& texto) {
        shell::MostraMensagem(icone, core::gTituloMsg, texto);
    };
    avisos.pergunta = [](const QString& texto) {
        return shell::PerguntaSimNao(QMessageBox::Question, core::gTituloMsg, texto, QMessageBox::No);
    };
    avisos.erro = [](const engine::DbError& erro) { shell::MostraErroBanco(erro); };
    avisos.permissao = [](int bd, const QString& tabela, int item) {
        return core::Permissao(bd, tabela, item) != 0;
    };
    return avisos;
}

AvisosCorrecao& AvisosCorrecoes() {
    static AvisosCorrecao avisos = AvisosCorrecaoPadrao();
    return avisos;
}

} // namespace zov::admin
