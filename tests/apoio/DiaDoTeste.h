#pragma once

#include "core/base/Costuras.h"
#include "core/base/Relogio.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace zov::teste {

// The day the tests that read "today" run on, whenever they run (a run that crosses midnight reads
// one day throughout): the program's clock (core::Hoje, core::Agora) is fixed at it.
inline bool FixaDiaDoTeste() {
    static const auto dia =
        core::costuras::Relogio.EmTeste([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 30)); });
    return true;
}

} // namespace zov::teste
