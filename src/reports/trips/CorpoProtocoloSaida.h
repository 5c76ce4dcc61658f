#pragma once

#include "output/MemoFixo.h"
#include "reports/trips/CorpoProtocolo.h"

namespace zov::reports {

// The trip-out protocol: one form page per trip (the month's, the day's or one trip by its number),
// in number order, with the return's date and odometer left blank for the driver, the route, and
// the signatures of the driver and of the head of the vehicle's secretariat. A route longer than its
// frame goes on, under the whole form, on the next page.
class CorpoProtocoloSaida : public CorpoProtocolo {
public:
    CorpoProtocoloSaida();

    QString TituloLog() const override { return QStringLiteral(" Protocolo de Saída"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 1}; } // Letter
    QString TabelaPrincipal() const override { return QStringLiteral("Viagem"); }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    // The route stays inside its frame (bottom rule at 184.65 mm): below it lie the signatures.
    static constexpr double kLimiteRota = 184.65;

protected:
    QList<CadastroUsado> CadastrosUsados() const override {
        return {kVeiculos, kMotoristas, kNaturezas, kSecretarias};
    }

private:
    output::MemoFixo m_rota;
};

} // namespace zov::reports
