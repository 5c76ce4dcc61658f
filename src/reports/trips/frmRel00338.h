#pragma once

#include "reports/trips/TelasViagens.h"

namespace zov::reports {

class CorpoProtocoloSaida;

// "Protocolo de Saída": the departure protocol of one trip, or of every trip of a day or a month, by the
// trip number; opened with the trip's number from the trip-out window.
class frmRel00338 : public TelaNumeroViagem {
    Q_OBJECT
public:
    explicit frmRel00338(QWidget* parent = nullptr);
    CorpoProtocoloSaida& Relatorio() { return m_corpo; }

private:
    CorpoProtocoloSaida& m_corpo;
};

} // namespace zov::reports
