#pragma once

#include "shell/inicio/ServicosSessao.h"

#include <functional>

class QWidget;

namespace zov::shell {

// The questions of the start-up, one per dialog. Each shows its real window modally and returns
// after it closed; the answer is in the session globals named below. A test may derive from this
// class to answer without windows.
class DialogosInicio {
public:
    virtual ~DialogosInicio();

    // frmControle in mode 1: gEstacao (the bare name) set, or left empty when the user gave up.
    virtual void PerguntaEstacao(const ServicosSessao& servicos);

    // frmControle in mode 0 for database indice: gDirBancos(indice) set (ending in "/") and the
    // folder present, or empty when the user gave up.
    virtual void PerguntaPasta(const ServicosSessao& servicos, int indice);

    // frmSelempre: gFirmaNome set, or empty when the user gave up.
    virtual void EscolheUnidade(const ServicosSessao& servicos);

    // frmControle in mode 2: gUsuario set (with the databases open and aplicaDireitos run), or
    // empty after a cancel or the third failed attempt (databases closed).
    virtual void Identifica(const ServicosSessao& servicos, const std::function<void()>& aplicaDireitos);
};

} // namespace zov::shell
