#pragma once

#include "reports/comum/CorpoPreparado.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QString>

#include <vector>

namespace zov::reports {

// "RELATÓRIO DE CONSUMO DE LUBRIFICANTES": the lubricants one vehicle received in a period. For each
// fill-up with lubricant items, a heading (date, posting number, control/block number, odometer),
// one row per item (description, quantity, value) under a column heading, and a subtotal; after
// the last fill-up the totals of the period. Quantities and values are rounded to three decimals
// (halves to even) before they are added. A4, portrait.
//
// Every row is prepared when the run opens and carries the period totals reached after it, so a
// page that begins inside an item list, drawn alone, counts no item twice. The opening reads the
// fill-ups, the vehicle and the lubricant items of every fill-up, each in one statement.
class CorpoLubrificantes : public CorpoPreparado {
public:
    // Criteria, set by the window or by code before a run.
    QString vgVeiculo;
    QDate vgInicio, vgFim; // both days included

    enum class Tipo {
        SemItens,      // a fill-up with no lubricant: nothing printed, but it may begin a page
        Abastecimento, // the fill-up's heading
        Item,
        SubTotal,
        Total
    };
    struct Passo {
        Tipo tipo;
        bool primeira = false; // the fill-up's first item
        QDate data;
        QString numero, autorizacao, descricao;
        Decimal km, quantidade, valor;
    };
    const std::vector<Passo>& Linhas() const { return m_linhas; }
    Decimal TotalQuantidade() const { return m_totalQuantidade; }
    Decimal TotalValor() const { return m_totalValor; }

    QString TituloLog() const override { return QStringLiteral(" Sub-relatório"); }
    // A4. The page number ends at 199.56 mm, past the printable width of 196.98 mm: the page is as
    // wide as its layout, so the preview shows the number.
    output::Papel PapelRelatorio() const override { return {200.5, 286.8078, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Abastecimento"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Abastecimento"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    bool UltimoItem() const;        // the next step is the last item of a fill-up
    double AlturaInicio() const;    // a fill-up's heading with its first item (and subtotal, if only one)
    double AlturaColunas() const;   // the column heading over a fill-up's items
    double AlturaSubTotal() const;  // the subtotal block's height
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    // The item lines of each fill-up, by its posting number and date.
    using ItensPorAbastecimento = QHash<QPair<QString, QDate>, std::vector<Passo>>;
    void LeVeiculo();
    ItensPorAbastecimento LeItens() const;
    void CabecalhoColunas(output::SaidaRelatorio& s);

    std::vector<Passo> m_linhas;
    Decimal m_totalQuantidade, m_totalValor;
    QString m_veiculo; // the vehicle line of the page heading
    bool m_colunas = false; // the column heading stands on this page for the current fill-up
};

} // namespace zov::reports
