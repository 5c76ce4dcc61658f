#pragma once

#include "reports/comum/ChecagemPeriodo.h"

#include <QString>

class QLineEdit;

namespace zov::reports {

// The checks the fuel report windows make before any query runs; each answers the message for
// the user (empty when the input is sound).

// A fill-up's whole number as the mask "99.99.999" shows it: month 01 to 12, day 01 to 31 and a
// three-digit sequence.
QString ChecaNumeroAbastecimento(const QString& texto);

// A period of two date boxes (core::ConfereDatas), its refusal saying whether a date is missing or
// not a date, or the initial after the final (on the initial box).
FalhaPeriodo ChecaPeriodo(QLineEdit* inicio, QLineEdit* fim);

// A month of two digits, 01 to 12.
QString ChecaMes(const QString& texto);

} // namespace zov::reports
