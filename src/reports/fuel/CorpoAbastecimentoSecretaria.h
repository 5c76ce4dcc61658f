#pragma once

#include "reports/comum/CorpoPreparado.h"

#include "engine/Decimal.h"
#include "engine/Parametros.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace zov::reports {

// "ABASTECIMENTO POR SECRETARIA": the fill-up items of one secretariat in a period, one line each
// (date, number, control/block, vehicle, fuel, litres, value), optionally of one fuel and of one
// contract; then the litres and value totals, the contract chosen and the signature block. A4 paper,
// portrait.
//
// Items of fuels ("1 ...") and of flex fuels ("3 ...") count, lubricants never; a fuel chosen narrows
// them to that fuel, flex ones included. The value total adds the items' values rounding each
// addition to three decimals (half to even); the litres add as stored.
//
// A run reads the period's items, their control numbers and the look-ups in one read transaction,
// so that its pages, its totals and a page shown again or printed from the preview are all of one
// state of the file, whatever another station saves meanwhile. The reading runs in stages on a
// thread of its own (CorpoPreparado::LeEmEtapas): the first month's items first, so the first page
// is laid out while the rest of the period is read; the transaction ends with the reading, so no
// station waits on a preview left open.
class CorpoAbastecimentoSecretaria : public CorpoPreparado {
public:
    // Criteria, set by the window or by code before a run.
    QString vgSecretaria;     // the secretariat's code (required)
    QDate vgInicio, vgFim;    // the period, both days included
    QString vgCombustivel;    // one fuel's code; empty: every fuel and flex fuel
    QString vgContrato;       // one contract's number; empty: every contract

    enum class Tipo { Item, Fechamento };
    struct Passo {
        Tipo tipo = Tipo::Item;
        QDate data;
        QString numero, autorizacao, combustivel;
        QString veiculo, placa; // the vehicle's description and its plate
        Decimal quantidade, valor;
    };
    // The lines of the last run and its totals: each waits for the run's later stages (LeTudo); the
    // totals' const look takes a run with nothing left to read (TudoLido).
    const std::vector<Passo>& Passos();
    Decimal TotalQuantidade();
    Decimal TotalValor();
    Decimal TotalQuantidade() const;
    Decimal TotalValor() const;
    // The run's stages (vgAposEtapa): 0, the look-ups and the first month's items; 1, the rest of
    // the period's (none when the period is within a month).

    QString TituloLog() const override { return QStringLiteral(" Abastecimento por Secretaria"); }
    output::Papel PapelRelatorio() const override { return {196.9841, 286.8078, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Item abastece"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM [Item abastece]"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    // The lines of a part's items (statements primeira and primeira + 1 of stage etapa: the items and
    // their control numbers); after the last part the closing block.
    void MontaItens(int etapa, int primeira);
    void ProssegueLeitura(int etapa) override;
    int Preparadas() const override { return int(m_linhas.size()); }
    void PoeItem(output::SaidaRelatorio& s, const Passo& l);
    void PoeFechamento(output::SaidaRelatorio& s);
    // Text mode: the same page on the character grid, one row per line, columns that never meet.
    void CabecalhoTexto(output::SaidaRelatorio& s, int pagina);
    void PoeItemTexto(output::SaidaRelatorio& s, const Passo& l);
    void PoeFechamentoTexto(output::SaidaRelatorio& s);
    void PoeAssinaturas(output::SaidaRelatorio& s);

    std::vector<Passo> m_linhas;
    Decimal m_quantidade, m_valor;
    QHash<QString, std::pair<QString, QString>> m_veiculos; // code: description and plate
    QHash<QString, QString> m_combustiveis;
    QString m_nomeSecretaria, m_contratado;
    double m_lacuna = 0; // the gap after the last item line, taken back before the closing block
};

} // namespace zov::reports
