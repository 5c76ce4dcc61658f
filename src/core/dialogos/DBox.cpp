/*
 * Keeps the state of one reported failure and opens the modal window that shows it. The number
 * must be stored before Show runs, because both the mute check and the default icon depend on it.
 */
#include "core/dialogos/DBox.h"

#include "core/base/Bloqueios.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/dialogos/frmMsgErros.h"
#include "engine/DbError.h"

namespace zov::core {

namespace {
constexpr int kTextoTituloMsg = 1040;
}

DBox::DBox() : Titulo(TextoRecurso(kTextoTituloMsg)) {}

DBox& DBox::Compartilhado() {
    static DBox caixa;
    return caixa;
}

bool DBox::EhBloqueio(int numero) {
    return EhErroDeBloqueio(numero);
}

void DBox::NumErro(int numero) {
    m_numErro = numero;
    Bloqueado = EhBloqueio(numero);
}

void DBox::Erro(const engine::DbError& erro) {
    NumErro(erro.numero());
    Pendente = {erro.origem(), erro.numero(), erro.descricao()};
}

void DBox::Show(int modo) {
    if (Calado && Calado(m_numErro)) {
        // The window is not built here, so its usual effects on these two fields are done by hand;
        // otherwise a stale text or verdict would reach the next error.
        Mensagem.clear();
        Fatal = false;
        return;
    }
    // A cancel by the user is told with the information icon, not as an error.
    const int padrao = m_numErro == engine::Erro::OperacaoCancelada ? kIconeInformacao : kIconeErro;
    Tipo = modo == 0 ? padrao : modo;
    frmMsgErros janela(*this);
    janela.exec();
}

} // namespace zov::core
