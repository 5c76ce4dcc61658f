#pragma once

#include "engine/Costura.h"

#include <QDateTime>

namespace zov::core::costuras {

// Told the number of every text asked of the resource file that it does not hold: a test lists the
// numbers the windows read but nobody has written.
inline Costura<void(qint32 numero)> AusenciaDeTexto;

// The moment Hoje and Agora read in place of the machine's clock: a test fixes the day, so that
// what a window shows never depends on when the test runs.
inline Costura<QDateTime()> Relogio;

} // namespace zov::core::costuras
