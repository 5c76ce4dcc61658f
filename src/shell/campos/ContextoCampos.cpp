/*
 * Keeps the one process-wide pointer; DefineAtual(nullptr) clears it, and replacing it deletes
 * nothing.
 */
#include "shell/campos/ContextoCampos.h"

namespace zov::shell {

namespace {
ContextoCampos* gContexto = nullptr;
}

ContextoCampos* ContextoCampos::Atual() {
    return gContexto;
}

void ContextoCampos::DefineAtual(ContextoCampos* contexto) {
    gContexto = contexto;
}

} // namespace zov::shell
