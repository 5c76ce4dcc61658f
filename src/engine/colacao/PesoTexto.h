#pragma once

#include <cstdint>

// The weights behind the engine's text order (OrdemTexto.h), for code that must reason about
// that order (the bounds of a prefix search); the collation itself needs nothing from here.
namespace zov::engine::dialect {

struct Peso {
    uint32_t primario = 0;   // 0: ignored at the first level (combining accents)
    uint32_t secundario = 0; // accent, 0 when none
};

// Texts compare by the sequence of their characters' nonzero primary weights; the first
// difference of secondary weights breaks a tie.
Peso pesoDe(char32_t c);

} // namespace zov::engine::dialect
