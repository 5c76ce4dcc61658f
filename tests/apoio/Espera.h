#pragma once

// How the tests wait for another process or for a window: until the condition holds, never for a
// fixed time. The one time limit is a guard against a hang, far longer than any loaded machine
// needs and well inside CTest's limit for a test case (ZOV_PRAZO_CASO, cmake/ZovHelpers.cmake), so
// that a hung wait fails with its own message instead of the case's process being killed.

#include <QtCore/qtestsupport_core.h>

namespace zov::teste {

// A build whose code runs several times slower multiplies the guards as it does the cases' limits
// (ZOV_ESCALA_PRAZOS, cmake/ZovHelpers.cmake).
#ifndef ZOV_ESCALA_PRAZOS
#define ZOV_ESCALA_PRAZOS 1
#endif
inline constexpr int kEscalaPrazos = ZOV_ESCALA_PRAZOS;
static_assert(kEscalaPrazos >= 1 && kEscalaPrazos <= 20, "ZOV_ESCALA_PRAZOS: 1 to 20 (an int of milliseconds)");

inline constexpr int kGuardaMs = 90000 * kEscalaPrazos;
// The guard of a long case's wait for other stations' whole work (four stations posting a thousand
// numbers each): inside the limit of the cases labelled `longo` (ZOV_PRAZO_LONGO).
inline constexpr int kGuardaLongaMs = 480000 * kEscalaPrazos;

// QTest::qWaitFor with the guard: window events are processed while condicao is false.
template <class Condicao> [[nodiscard]] bool EsperaQue(Condicao condicao) {
    return QTest::qWaitFor(condicao, kGuardaMs);
}

} // namespace zov::teste
