#pragma once

#include "reports/consumption/CorpoPreparado.h"

#include "engine/Decimal.h"

#include <QDate>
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
    const std::vector<Passo>& Passos() const { return m_linhas; }
    Decimal TotalQuantidade() const { return m_quantidade; }
    Decimal TotalValor() const { return m_valor; }

    QString TituloLog() const override { return QStringLiteral(" Abastecimento por Secretaria"); }
    output::Papel PapelRelatorio() const override { return {196.9841, 286.8078, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Item abastece"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM [Item abastece]"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    void PoeItem(output::SaidaRelatorio& s, const Passo& l);
    void PoeFechamento(output::SaidaRelatorio& s);
    // Text mode: the same page on the character grid, one row per line, columns that never meet.
    void CabecalhoTexto(output::SaidaRelatorio& s, int pagina);
    void PoeItemTexto(output::SaidaRelatorio& s, const Passo& l);
    void PoeFechamentoTexto(output::SaidaRelatorio& s);
    void PoeAssinaturas(output::SaidaRelatorio& s);

    std::vector<Passo> m_linhas;
    Decimal m_quantidade, m_valor;
    QString m_nomeSecretaria, m_contratado;
    double m_lacuna = 0; // the gap after the last item line, taken back before the closing block
};

} // namespace zov::reports
