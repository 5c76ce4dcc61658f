#pragma once

#include <QDate>
#include <QString>

namespace zov::reports {

// The criteria of a report on one vehicle over a period, as its body keeps them (the window
// TelaVeiculoNoPeriodo fills them).
struct CriterioVeiculoNoPeriodo {
    QDate DataInicial, DataFinal;
    QString VeiculoEscolhido; // Codigo_v
};

} // namespace zov::reports
