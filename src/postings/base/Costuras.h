#pragma once

#include "engine/Costura.h"
#include "engine/Decimal.h"
#include "engine/Parametros.h"

namespace zov::lancamentos {
struct LigacaoItens;
} // namespace zov::lancamentos

namespace zov::lancamentos::costuras {

// A header's total, just adjusted, that is not the sum of its items (the header's key, its total,
// the items' sum): a test records it. Empty, a debug build stops on an assertion; a release build
// logs it and the write goes on.
inline Costura<void(const LigacaoItens& ligacao, const engine::Parametros& chave, Decimal total, Decimal soma)>
    TotalDivergente;

} // namespace zov::lancamentos::costuras
