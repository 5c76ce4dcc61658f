#pragma once

#include "core/dialogos/LeitorTextos.h"
#include "engine/Tipos.h"
#include "shell/campos/TipoCampo.h"

#include <QString>

namespace zov::shell::ferramentas {

// The field controller's type for a table field's engine type.
inline int TipoDoCampo(int tipoEngine) {
    switch (tipoEngine) {
    case engine::dbText: return kTexto;
    case engine::dbMemo: return kMemo;
    case engine::dbDate: return kData;
    case engine::dbBoolean: return kCaixaMarcacao;
    default: return kNumero;
    }
}

// A mask made only of c ("9999" fills with zeros, "####" with blanks).
inline bool SoDe(const QString& texto, QChar c) {
    return !texto.isEmpty() && texto.count(c) == texto.size();
}

} // namespace zov::shell::ferramentas
