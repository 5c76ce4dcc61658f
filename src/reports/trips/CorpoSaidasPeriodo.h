#pragma once

#include "output/MemoFixo.h"
#include "reports/trips/CorpoViagens.h"

namespace zov::reports {

// The trips out of a period of departure dates, of every vehicle or of one, in number order: a
// block of six labelled rows per trip and its route, which goes on at the top of the next page
// when the page fills, and a rule under the trip.
class CorpoSaidasPeriodo : public CorpoViagens {
public:
    CorpoSaidasPeriodo();

    QDate DataInicial;
    QDate DataFinal;
    QString VeiculoEscolhido; // a vehicle code; empty: every vehicle

    QString TituloLog() const override { return QStringLiteral(" Saída por Período"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Viagem"); }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    // Nothing of the body goes below the footer's rule.
    static constexpr double kLimite = 250;

protected:
    CondicaoViagem Condicao() const override;

private:
    output::MemoFixo m_rota;
};

// The period condition of the period reports over the date field campo, with the vehicle when one
// is chosen: both ends of the period included.
CondicaoViagem CondicaoPeriodo(const QString& campo, const QDate& inicio, const QDate& fim, const QString& veiculo);

// The page heading of the period reports: the title lines, the issue date and the page number, the
// rule under them and the footer. x and largura: where the title lines are centred; xEmissao,
// xData, xPag: where the issue date's label, the date and "PAG:" stand.
struct ModeloPeriodo {
    double x, largura, xEmissao, xData, xPag, xRegua2, larguraEscritorio;
};
void CabecalhoPeriodo(output::SaidaRelatorio& saida, const ModeloPeriodo& m, const QString& titulo,
                      const QDateTime& emissao, int pagina);

} // namespace zov::reports
