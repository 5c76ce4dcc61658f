#pragma once

#include <QString>

namespace zov::shell {

// The text with the accented letters of Portuguese folded to their small base letter (À-Ä and à-ä
// to a, Ç and ç to c, È-Ë to e, Ì-Ï to i, Ò-Ö to o, Ù-Ü to u); every other character unchanged.
// The typed search of the look-up lists compares texts folded and upper-cased, so "Á" typed finds
// a text beginning with "A".
QString DobraAcentos(const QString& texto);

} // namespace zov::shell
