#pragma once

#include "core/dialogos/DBox.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"

namespace zov::shell {

// Lock errors are retried this many times before they are reported.
inline constexpr int kTentativasBloqueio = 10;

// Runs trabalho, a write in a unit of work of its own, again while it fails with a lock error (up to
// kTentativasBloqueio more times), waiting espera seconds between the tries. The unit has rolled
// back before each wait, so nothing is held meanwhile. Any other error, or the last lock error,
// goes on to the caller.
template <typename Trabalho> void RepeteEmBloqueio(Trabalho&& trabalho, double espera) {
    for (int tentativa = 1;; ++tentativa) {
        try {
            trabalho();
            return;
        } catch (const engine::DbError& e) {
            if (!core::DBox::EhBloqueio(e.numero()) || tentativa > kTentativasBloqueio) throw;
            core::Espera(espera);
        }
    }
}

} // namespace zov::shell
