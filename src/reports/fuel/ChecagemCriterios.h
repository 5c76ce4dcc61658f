#pragma once

#include <QString>

namespace zov::reports {

// A fill-up's whole number as the mask "99.99.999" shows it: month 01 to 12, day 01 to 31 and a
// three-digit sequence.
bool NumeroAbastecimentoCompleto(const QString& numero);

} // namespace zov::reports
