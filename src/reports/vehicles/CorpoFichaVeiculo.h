#pragma once

#include "output/CorpoConsulta.h"

namespace zov::reports {

// The vehicle record sheet: one Letter page with two identical blank registration forms, one
// above the other, filled in by hand. Of the database it reads only the entity's name; the user's
// filter and order change nothing on it.
class CorpoFichaVeiculo : public output::CorpoConsulta {
public:
    QString TituloLog() const override { return QStringLiteral(" Ficha de Cadastro de Veículo"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 1}; } // Letter
    // The entity's table: the fields the filter dialog offers.
    QString TabelaPrincipal() const override { return QStringLiteral("Usuario"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Usuario"); }
    // One sheet, whatever the entity's table holds: no query is read.
    int AbreConsulta() override { return 1; }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override { return false; }
    double Linha(output::SaidaRelatorio& /*saida*/, int /*i*/) override { return 0; }

private:
    // The upper form, or the lower one.
    void Formulario(output::SaidaRelatorio& s, bool baixo);
};

} // namespace zov::reports
