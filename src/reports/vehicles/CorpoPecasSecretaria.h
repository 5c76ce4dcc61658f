#pragma once

#include "reports/consumption/CorpoPreparado.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zov::reports {

// "REPOSIÇÃO DE PEÇAS": every part replaced in a period, for one secretariat or all, one line per
// replaced part (date, vehicle, part, invoice, quantity, value) in the order of the replacement
// date and the vehicle code. It closes with the totals of quantity and value and, when the
// period's invoices carry discounts, the discounts and the net value. A4, portrait, 62 lines a page.
//
// The user's filter narrows the lines of the period and secretariat; the discounts are those of
// the invoices whose lines are printed, so that the net value is the printed lines' own.
class CorpoPecasSecretaria : public CorpoPreparado {
public:
    // Criteria, set by the window or by code before a run.
    QDate vgInicio, vgFim;     // both days included
    QString vgSecretaria;      // code; empty: every secretariat
    QString vgNomeSecretaria;  // the heading's name of the secretariat

    enum class Tipo { Peca, Fechamento };
    struct Passo {
        Tipo tipo;
        QVariant data;
        QString veiculo, peca, nota;
        QVariant quantidade, valor; // Decimal, or null
    };
    const std::vector<Passo>& Linhas() const { return m_linhas; }
    Decimal TotalQuantidade() const { return m_quantidade; }
    Decimal TotalValor() const { return m_valor; }
    Decimal TotalDescontos() const { return m_descontos; }

    QString TituloLog() const override { return QStringLiteral(" Relação de Peças Repostas por Período"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Item reposicao"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM [Item reposicao]"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    double AlturaFechamento() const;
    void Totais(output::SaidaRelatorio& s);

    std::vector<Passo> m_linhas;
    Decimal m_quantidade, m_valor, m_descontos;
};

} // namespace zov::reports
