#pragma once

#include <QString>

namespace zov::reports {

// The heading of a document for the state of the unit's UF ("PB" → "ESTADO DA PARAÍBA", "DF" →
// "DISTRITO FEDERAL"), with the preposition each state's name takes; empty for a text that is none
// of the 27 UFs, so that no document names a state the unit is not in.
QString NomeDoEstado(const QString& uf);

} // namespace zov::reports
