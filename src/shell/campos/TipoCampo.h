#pragma once

namespace zov::shell {

// Field types of the field controller (its DataType).
enum TipoCampo : int {
    kTexto = 0,
    kNumero = 1,
    kData = 2,
    kNumeroComBarra = 3,
    kMemo = 4,
    kCaixaMarcacao = 5,
    kBotaoOpcao = 6,
    kMemoFabricante = 99,
};

inline bool EhNumerico(int tipo) {
    return tipo == kNumero || tipo == kNumeroComBarra;
}

} // namespace zov::shell
