#pragma once

namespace zov::core {

// True for the engine error numbers that mean another station holds what was asked for (a record,
// a page, a table or the file) and that a later try may not meet: 3046, 3158, 3186 to 3189, 3218
// and 3260.
constexpr bool EhErroDeBloqueio(int numero) {
    switch (numero) {
    case 3046:
    case 3158:
    case 3186:
    case 3187:
    case 3188:
    case 3189:
    case 3218:
    case 3260:
        return true;
    default:
        return false;
    }
}

} // namespace zov::core
