#pragma once

#include "shell/campos/BuscaDigitada.h"

namespace zov::teste {

// The clock of the search typed in a list, stopped while this lives: the letters a test types one
// after another are sought together however long the machine takes between two keys. Pausa()
// moves the clock past the pause after which a letter starts a new search.
class RelogioDaBuscaParado {
public:
    RelogioDaBuscaParado() = default;
    RelogioDaBuscaParado(const RelogioDaBuscaParado&) = delete;
    RelogioDaBuscaParado& operator=(const RelogioDaBuscaParado&) = delete;

    static void Avanca(qint64 ms) { agora_ += ms; }
    static void Pausa() { Avanca(shell::BuscaDigitada::kPausaMs + 1); }

private:
    static inline qint64 agora_ = 0;
    decltype(shell::costuras::RelogioDaPausa)::Troca parado_ = shell::costuras::RelogioDaPausa.EmTeste([] { return agora_; });
};

} // namespace zov::teste
