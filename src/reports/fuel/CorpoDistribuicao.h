#pragma once

#include "reports/trips/CorpoViagens.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zov::reports {

// The monthly fuel distribution report ("Distribuição de Abastecimento"): each distribution plan
// of the month (`Distribui`, one per secretaria and fuel) opens an A4 landscape page with the
// plan's totals, followed by its planned fill-ups (`Distribui_carros`, by vehicle and day) under
// the sub-heading "Carros da Secretaria com" and the fuel; the lines go on over continuation
// pages, under the page heading and the sub-heading again. The page is laid out as a list of
// blocks read when the run opens (a plan, then each of its lines), so any page comes out the same
// whether reached page by page or by a jump.
class CorpoDistribuicao : public CorpoViagens {
public:
    CorpoDistribuicao();

    QString mes;         // two digits, "03"
    QString secretaria;  // a secretaria code; empty: every secretaria
    QString combustivel; // a fuel code; empty: every fuel

    QString TituloLog() const override { return QStringLiteral(" Carros"); }
    output::Papel PapelRelatorio() const override { return {286.8078, 196.9841, 2, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Distribui"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    // The month's name in capitals, "/" and the working year ("MARÇO/2026").
    QString MesExercicio() const;
    // The plans of the run, in page order.
    int Planos() const { return int(m_planos.size()); }

    static constexpr double kLimite = 170; // mm: no line begins below it

protected:
    CondicaoViagem Condicao() const override;

private:
    struct Bloco {
        int plano;
        int carro = -1; // -1: the plan's own block
    };
    struct Plano {
        QVariantMap linha;
        QString secretaria, combustivel; // descriptions
        QList<QVariantMap> carros;       // Distribui_carros rows with Placa and Descricao_v
        bool regua = false;              // the closing rule under a plan without lines
    };
    void LeCarros();
    void DesenhaPlano(output::SaidaRelatorio& s, const Plano& p);
    void SubCabecalho(output::SaidaRelatorio& s, const Plano& p);
    void ReguaFinal(output::SaidaRelatorio& s);

    QList<Plano> m_planos;
    QList<Bloco> m_blocos;
    int m_proximo = 0;         // the block CabeLinha tests
    bool m_inicioPagina = false; // no line drawn yet on this page
};

} // namespace zov::reports
