#pragma once

#include "reports/trips/CorpoViagensPeriodo.h"

namespace zov::reports {

// The trip returns of a period of return dates: one block per return with the trip out's departure date and odometer, the return odometer, the
// kilometres driven and the observation.
class CorpoRetornosPeriodo : public CorpoViagensPeriodo {
public:
    CorpoRetornosPeriodo();

    QString TituloLog() const override { return QStringLiteral(" Retorno por Período"); }
    QString TabelaPrincipal() const override { return QStringLiteral("Retorno"); }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    // A block, its rule included, ends above the footer's rule.
    static constexpr double kAlturaBloco = 31.98;

protected:
    QList<CadastroUsado> CadastrosUsados() const override { return {kViagensDeSaida, kVeiculos}; }
};

} // namespace zov::reports
