#pragma once

#include "reports/comum/CorpoPreparado.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zov::reports {

// "ABASTECIMENTOS POR CONTRATO": the fill-up items of one fuel-station contract in a period, grouped
// by fuel; each group closes with the litres the contract holds for that fuel, the balance left after
// the period's consumption, the litres consumed and their value. The detailed layout prints a line per
// item under column titles; the summary layout prints the closing lines alone. A4 paper, portrait.
//
// A group's litres add as stored; its value adds the items' values rounding each addition to three
// decimals (half to even). The balance is the contract's litres for the fuel minus the group's litres:
// consumption outside the period does not enter it. There is no grand total.
//
// The run reads in stages (CorpoPreparado::LeEmEtapas), in one read transaction: the registries and
// the first items in the report's order (more than a page holds), then every item again, those
// already prepared skipped; a group open at the end of the first stage goes on in the next.
class CorpoAbastecimentoContrato : public CorpoPreparado {
public:
    CorpoAbastecimentoContrato();
    ~CorpoAbastecimentoContrato() override;
    // Criteria, set by the window or by code before a run.
    QString vgContrato;     // the contract's number (required)
    QDate vgInicio, vgFim;  // the period, both days included
    bool vgResumido = false; // the summary layout ("Resumido"); else the detailed one ("Detalhado")

    enum class Tipo { InicioGrupo, Item, Fechamento };
    struct Passo {
        Tipo tipo = Tipo::Item;
        QDate data;
        QString numero, veiculo, combustivel;
        Decimal quantidade, valor;            // the item's; in a closing line the group's
        std::optional<Decimal> litrosContrato; // closing line: the contract's litres for the fuel
    };
    // The lines of the last run: it waits for the run's later stages (LeTudo).
    const std::vector<Passo>& Passos() {
        LeTudo();
        return m_linhas;
    }

    QString TituloLog() const override { return QStringLiteral(" Abastecimentos por Contrato"); }
    output::Papel PapelRelatorio() const override { return {196.9841, 286.8078, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Item abastece"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM [Item abastece]"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    int Preparadas() const override { return int(m_linhas.size()); }

protected:
    void ProssegueLeitura(int etapa) override;

private:
    struct Cadastros; // what the first stage reads besides the items
    void LeContrato(engine::Recordset& c);
    // Appends the lines of stage etapa's items after those already taken; the last stage closes
    // the open group.
    void AcrescentaItens(int etapa);
    void FechaGrupo();
    void PoeFechamento(output::SaidaRelatorio& s, const Passo& l);

    std::vector<Passo> m_linhas;
    std::unique_ptr<Cadastros> m_cadastros;
    Passo m_fecho;              // the open group's closing line, its sums so far
    bool m_grupoAberto = false; // m_fecho's group has lines
    QString m_grupoContrato, m_grupoCodigo;
    int m_lidos = 0;            // the items taken so far
    QString m_contratado;
    QVariant m_dataInicio, m_dataFinal;
    bool m_paginaNova = false; // nothing placed yet under this page's heading
    double m_lacuna = 0;       // the gap after the last line placed, taken back before a closing line
};

} // namespace zov::reports
