#pragma once

#include "output/MemoFixo.h"
#include "reports/trips/CorpoViagensPeriodo.h"

namespace zov::reports {

// The trips out of a period of departure dates: a block of six labelled rows per trip and its route,
// which goes on at the top of the next page when the page fills, and a rule under the trip.
class CorpoSaidasPeriodo : public CorpoViagensPeriodo {
public:
    CorpoSaidasPeriodo();

    QString TituloLog() const override { return QStringLiteral(" Saída por Período"); }
    QString TabelaPrincipal() const override { return QStringLiteral("Viagem"); }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

protected:
    QList<CadastroUsado> CadastrosUsados() const override { return {kVeiculos, kMotoristas, kNaturezas}; }

private:
    output::MemoFixo m_rota;
};

} // namespace zov::reports
