#pragma once

#include <QString>

class QLineEdit;

namespace zov::reports {

// The checks the fuel report windows make before any query runs; each answers the message for
// the user (empty when the input is sound).

// A fill-up's whole number as the mask "99.99.999" shows it: month 01 to 12, day 01 to 31 and a
// three-digit sequence.
QString ChecaNumeroAbastecimento(const QString& texto);

// A period of two date boxes: both whole valid dates, the initial not after the final. campo is
// the box to focus when refused.
struct FalhaPeriodo {
    QLineEdit* campo = nullptr;
    QString mensagem;
};
FalhaPeriodo ChecaPeriodo(QLineEdit* inicio, QLineEdit* fim);

// A month of two digits, 01 to 12.
QString ChecaMes(const QString& texto);

} // namespace zov::reports
