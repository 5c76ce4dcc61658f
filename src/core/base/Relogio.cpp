/*
 * Hoje takes its date from Agora, so costuras::Relogio governs both.
 */
#include "core/base/Relogio.h"

#include "core/base/Costuras.h"

namespace zov::core {

QDate Hoje() {
    return Agora().date();
}

QDateTime Agora() {
    return costuras::Relogio ? costuras::Relogio() : QDateTime::currentDateTime();
}

} // namespace zov::core
