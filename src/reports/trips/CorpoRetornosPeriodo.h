#pragma once

#include "reports/trips/CorpoViagens.h"

namespace zov::reports {

// The trip returns of a period of return dates, of every vehicle or of one, in number order: one
// block per return with the trip out's departure date and odometer, the return odometer, the
// kilometres driven and the observation.
class CorpoRetornosPeriodo : public CorpoViagens {
public:
    CorpoRetornosPeriodo();

    QDate DataInicial;
    QDate DataFinal;
    QString VeiculoEscolhido; // a vehicle code; empty: every vehicle

    QString TituloLog() const override { return QStringLiteral(" Retorno por Período"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Retorno"); }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    // A block, its rule included, ends above the footer's rule.
    static constexpr double kLimite = 250;
    static constexpr double kAlturaBloco = 31.98;

protected:
    CondicaoViagem Condicao() const override;
};

} // namespace zov::reports
