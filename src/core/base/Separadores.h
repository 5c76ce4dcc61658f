#pragma once

#include <QString>

namespace zov::core {

// Separators of the running program, shown to the user and used to read typed numbers.
// Session state: set once at start-up from the system settings; tests set it with DefineSepDecimal.
extern QString gSepDecimal;
extern QString gSepMilhar;

// Sets gSepDecimal to decimal and derives gSepMilhar from it: "." when the decimal separator
// is ",", otherwise ",".
void DefineSepDecimal(const QString& decimal);

} // namespace zov::core
