#pragma once

#include "reports/consumption/CorpoPreparado.h"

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
// The items are read a span of days at a time as the pages reach them, the spans growing from a week
// (the first page needs the first days alone); the report's order is by day first, so the spans read
// one after the other give its lines in order, and the totals add each item as it is read. An item
// another station changes before its span is read prints as the file then holds it.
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
    // The lines of the last run and its totals (the spans the pages have not reached are read first).
    const std::vector<Passo>& Passos() const;
    Decimal TotalQuantidade() const;
    Decimal TotalValor() const;

    QString TituloLog() const override { return QStringLiteral(" Abastecimento por Secretaria"); }
    output::Papel PapelRelatorio() const override { return {196.9841, 286.8078, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Item abastece"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM [Item abastece]"); }
    int AbreConsulta() override;
    int LeAte(int i) override;
    int Percentual(int linha, int linhas) const override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    // The lines of the next span of days, or none when every day is read; the closing block after the
    // last span.
    void LeTrecho() const;
    void LeAteLinha(int i) const;
    void PoeItem(output::SaidaRelatorio& s, const Passo& l);
    void PoeFechamento(output::SaidaRelatorio& s);
    // Text mode: the same page on the character grid, one row per line, columns that never meet.
    void CabecalhoTexto(output::SaidaRelatorio& s, int pagina);
    void PoeItemTexto(output::SaidaRelatorio& s, const Passo& l);
    void PoeFechamentoTexto(output::SaidaRelatorio& s);
    void PoeAssinaturas(output::SaidaRelatorio& s);

    // Read as the pages reach them: a cache of what the run's criteria give, filled by const readers.
    mutable std::vector<Passo> m_linhas;
    mutable Decimal m_quantidade, m_valor;
    mutable QDate m_proximoDia; // the first day not yet read; null when every day is
    mutable qint64 m_diasTrecho = 0;
    QString m_condicao;         // the run's condition and values but its days
    engine::Parametros m_valores;
    QHash<QString, std::pair<QString, QString>> m_veiculos; // code: description and plate
    QHash<QString, QString> m_combustiveis;
    QString m_nomeSecretaria, m_contratado;
    double m_lacuna = 0; // the gap after the last item line, taken back before the closing block
};

} // namespace zov::reports
