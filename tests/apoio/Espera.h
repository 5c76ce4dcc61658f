#pragma once

// How the tests wait for another process or for a window: until the condition holds, never for a
// fixed time. The one time limit is a guard against a hang, far longer than any loaded machine
// needs and shorter than CTest's limit for a test program, so that a hung wait fails with its own
// message instead of the whole program being killed.

#include <QtCore/qtestsupport_core.h>

namespace zov::teste {

inline constexpr int kGuardaMs = 300000;

// QTest::qWaitFor with the guard: window events are processed while condicao is false.
template <class Condicao> [[nodiscard]] bool EsperaQue(Condicao condicao) {
    return QTest::qWaitFor(condicao, kGuardaMs);
}

} // namespace zov::teste
