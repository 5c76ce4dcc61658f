/*
 * Holds the one AmbienteEntrada, built on the first call with the rights lookup filled in; callers
 * share it by reference.
 */
#include "shell/entrada/AmbienteEntrada.h"

#include "core/direitos/Permissoes.h"

namespace zov::shell {

QString gListaIndices;

AmbienteEntrada& Ambiente() {
    static AmbienteEntrada ambiente = [] {
        AmbienteEntrada a;
        a.permissao = [](int bd, const QString& tabela, int item) { return core::Permissao(bd, tabela, item); };
        return a;
    }();
    return ambiente;
}

} // namespace zov::shell
