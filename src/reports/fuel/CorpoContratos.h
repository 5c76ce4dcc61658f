#pragma once

#include "output/CorpoConsulta.h"

namespace zov::reports {

// "RELAÇÃO DE CONTRATOS CADASTRADOS": every fuel-station contract (or those of the user's filter, in
// the user's order) as a card of three label-and-value rows, nine cards to a Letter page, portrait.
// Without a filter or an order the cards follow the table's stored order.
class CorpoContratos : public output::CorpoConsulta {
public:
    QString TituloLog() const override { return QStringLiteral(" Contratos Cadastrados"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 1}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Contrato"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Contrato"); }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;
};

} // namespace zov::reports
