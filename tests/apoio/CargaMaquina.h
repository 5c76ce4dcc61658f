#pragma once

// The machine's load over the last minute, as /proc/loadavg gives it (-1 when unreadable): a
// benchmark prints it beside its figures, which were taken under it.

#include <QFile>

namespace zov::teste {

inline double CargaDaMaquina() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readLine().split(' ').value(0).toDouble() : -1;
}

} // namespace zov::teste
