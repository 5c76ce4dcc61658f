#pragma once

#include "reports/trips/TelasViagens.h"

namespace zov::reports {

class CorpoSaidasPeriodo;

// "Saída por Período": the trips out of a period of departure dates, of every vehicle or of one, with their
// routes.
class frmRel00339 : public TelaPeriodoViagem {
    Q_OBJECT
public:
    explicit frmRel00339(QWidget* parent = nullptr);
    CorpoSaidasPeriodo& Relatorio() { return m_corpo; }

private:
    CorpoSaidasPeriodo& m_corpo;
};

} // namespace zov::reports
