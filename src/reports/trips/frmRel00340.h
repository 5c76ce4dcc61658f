#pragma once

#include "reports/trips/TelasViagens.h"

namespace zov::reports {

class CorpoProtocoloRetorno;

// "Protocolo de Retorno": the return protocol of one trip return, or of every return of a day or a month,
// by its number; opened with the return's number from the trip-return window.
class frmRel00340 : public TelaNumeroViagem {
    Q_OBJECT
public:
    explicit frmRel00340(QWidget* parent = nullptr);
    CorpoProtocoloRetorno& Relatorio() { return m_corpo; }

private:
    CorpoProtocoloRetorno& m_corpo;
};

} // namespace zov::reports
