#pragma once

#include "reports/trips/CorpoViagens.h"

namespace zov::reports {

// The return protocol: one form page per trip return (the month's, the day's or one by its
// number), in number order, with the trip out's driver, nature, departure date and odometer, the
// kilometres driven and the signatures of the driver and of the head of the vehicle's secretariat.
class CorpoProtocoloRetorno : public CorpoViagens {
public:
    CorpoProtocoloRetorno();

    QString vgNumero; // the return-number criterion as the box shows it

    QString TituloLog() const override { return QStringLiteral(" Protocolo de Retorno"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Retorno"); }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override { return false; } // every return has a page of its own
    double Linha(output::SaidaRelatorio& saida, int i) override;

protected:
    CondicaoViagem Condicao() const override;
};

} // namespace zov::reports
