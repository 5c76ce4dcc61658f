#pragma once

#include "reports/trips/CorpoViagens.h"

#include <QDate>
#include <QString>

namespace zov::reports {

// The page heading of the period reports: the title lines, the issue date and the page number, the
// rule under them and the footer. x and largura: where the title lines are centred; xEmissao,
// xData, xPag: where the issue date's label, the date and "PAG:" stand.
struct ModeloPeriodo {
    double x, largura, xEmissao, xData, xPag, xRegua2, larguraEscritorio;
};

// The trips out or the returns of a period of dates, of every vehicle or of one, in number order,
// on A4 portrait; nothing of the body goes below the footer's rule at 250 mm.
class CorpoViagensPeriodo : public CorpoViagens {
public:
    QDate DataInicial;
    QDate DataFinal;
    QString VeiculoEscolhido; // a vehicle code; empty: every vehicle

    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }

    static constexpr double kLimite = 250;

protected:
    // campoData: the date field the period selects on; campoNumero: the number field, the order.
    CorpoViagensPeriodo(const QString& campoData, const QString& campoNumero);
    CondicaoViagem Condicao() const override;
    // The page heading, titled "<assunto> POR PERÍODO DE  <start>  A  <end>"; vgPosLin at the first
    // line.
    void CabecalhoDoPeriodo(output::SaidaRelatorio& saida, const QString& assunto, const ModeloPeriodo& modelo,
                            int pagina);

private:
    QString m_campoData;
};

// The period condition over the date field campo, with the vehicle when one is chosen: both ends of
// the period included.
CondicaoViagem CondicaoPeriodo(const QString& campo, const QDate& inicio, const QDate& fim, const QString& veiculo);

} // namespace zov::reports
