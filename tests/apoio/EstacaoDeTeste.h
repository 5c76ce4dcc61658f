#pragma once

#include <QString>

namespace zov::core::teste {

// Makes this process another station of the unit in `pasta`: the keys of its ZOV.INI, every
// database in that folder, the unit's own settings file, and a station name and session number of
// its own (the process id), so that its locks and reservations are told apart from the test's.
void EntraComoEstacao(const QString& pasta);

// Says "pronto" and waits for one line of input, so that the test starts all its stations at once.
void AguardaLargada();

} // namespace zov::core::teste
