#pragma once

#include "reports/trips/TelasViagens.h"

namespace zov::reports {

class CorpoRetornosPeriodo;

// "Retorno por Período": the trip returns of a period of return dates, of every vehicle or of one, with the
// kilometres driven.
class frmRel00341 : public TelaPeriodoViagem {
    Q_OBJECT
public:
    explicit frmRel00341(QWidget* parent = nullptr);
    CorpoRetornosPeriodo& Relatorio() { return m_corpo; }

private:
    CorpoRetornosPeriodo& m_corpo;
};

} // namespace zov::reports
