#pragma once

#include "reports/trips/CorpoViagens.h"

#include <QString>

namespace zov::reports {

// "Consulta por Placa" on paper: the fill-ups of one vehicle, newest first (the order of the plate
// consult), one line each (number, date, control/block number, odometer), the vehicle's plate and
// description in the page heading, and at the end the count of fill-ups printed. The user's filter
// narrows the vehicle's fill-ups and the user's order follows the date. A4 portrait.
class CorpoConsultaPlaca : public CorpoViagens {
public:
    CorpoConsultaPlaca();

    QString veiculo; // the vehicle's code; empty: nothing to print

    QString TituloLog() const override { return QStringLiteral(" Imprimir Consulta por Placa"); }
    output::Papel PapelRelatorio() const override { return {196.9841, 286.8078, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Abastecimento"); }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    static constexpr double kLimite = 270; // mm: no line begins below it

protected:
    CondicaoViagem Condicao() const override;
    QList<CadastroUsado> CadastrosUsados() const override { return {kVeiculos}; } // the heading's vehicle

private:
    void Fecho(output::SaidaRelatorio& s, int contagem);
};

} // namespace zov::reports
