#include "core/base/Relogio.h"

namespace zov::core {

namespace {

// Made on first use: a test fixes the day while the programs' globals are still being made.
QDateTime& Fixo() {
    static QDateTime fixo;
    return fixo;
}

} // namespace

QDate Hoje() {
    return Agora().date();
}

QDateTime Agora() {
    return Fixo().isValid() ? Fixo() : QDateTime::currentDateTime();
}

void FixaRelogio(const QDateTime& momento) {
    Fixo() = momento;
}

} // namespace zov::core
