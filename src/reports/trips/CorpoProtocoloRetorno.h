#pragma once

#include "reports/trips/CorpoProtocolo.h"

namespace zov::reports {

// The return protocol: one form page per trip return (the month's, the day's or one by its
// number), in number order, with the trip out's driver, nature, departure date and odometer, the
// kilometres driven and the signatures of the driver and of the head of the vehicle's secretariat.
class CorpoProtocoloRetorno : public CorpoProtocolo {
public:
    CorpoProtocoloRetorno();

    QString TituloLog() const override { return QStringLiteral(" Protocolo de Retorno"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Retorno"); }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

protected:
    QList<CadastroUsado> CadastrosUsados() const override {
        return {kVeiculos, kViagensDeSaida, kMotoristas, kNaturezas, kSecretarias};
    }
};

} // namespace zov::reports
