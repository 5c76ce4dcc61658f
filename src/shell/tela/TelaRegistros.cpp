/*
 * Defines the special members of two screen contracts and a default record state that holds no
 * records.
 */
#include "shell/tela/TelaRegistros.h"

namespace zov::shell {

TelaRegistros::TelaRegistros() = default;
TelaRegistros::~TelaRegistros() = default;

SituacaoRegistros TelaRegistros::Registros() const {
    return {};
}

TelaRelatorio::TelaRelatorio() = default;
TelaRelatorio::~TelaRelatorio() = default;

} // namespace zov::shell
