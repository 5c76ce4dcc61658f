#pragma once

#include "reports/consumption/CorpoPreparado.h"
#include "reports/consumption/GruposConsumo.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zov::reports {

// "RELATÓRIO DE CONSUMO GERAL POR VEÍCULO": for one vehicle or every vehicle (each from a new page),
// its fuel and lubricant fill-ups by fuel with its paid fines, its parts by part with the discount
// and the net value, its services by type, each block with its total; a grand total at the end.
// A4 paper, portrait.
//
// A year of every vehicle is read as the pages reach it: the first vehicles one at a time (the first
// page needs the rows of its vehicle alone), the rest in one read of the period once the pages go past
// them. The grand total adds each vehicle as it is read, so it is the total of the vehicles printed; a
// row another station changes before its vehicle is read prints as the file then holds it.
class CorpoConsumoVeiculo : public CorpoPreparado {
public:
    QDate vgInicio, vgFim;   // the period (both days included)
    QString vgVeiculo;       // one vehicle's code; empty: every vehicle
    bool vgComTipo = false;  // the vehicle line of the heading names the car type

    enum class Tipo {
        Veiculo, GrupoCombustivel, Multa, TotalCombustivel, GrupoPeca, TotalPecas, Desconto,
        GrupoServico, TotalServicos, TotalGeral
    };
    struct Passo {
        Tipo tipo;
        int veiculo;          // index into Veiculos()
        bool primeira = false; // first row of its block (the block heading goes before it)
        QString texto;
        Decimal quantidade, valor, valor2; // valor2: the net value of a discount line
    };
    struct DadosVeiculo {
        QString codigo, descricao, placa, conservacao, tipoCarro, secretaria;
    };
    // The lines of the last run, every vehicle's (those the pages have not reached are read first).
    const std::vector<Passo>& Passos();
    const std::vector<DadosVeiculo>& Veiculos() const { return m_veiculos; }
    // The grand totals: litres of fuel and lubricant (parts units are counted apart) and the value
    // of fuel, fines, parts and services less the parts discounts (every vehicle read first).
    Decimal TotalQuantidade();
    Decimal TotalValor();

    QString TituloLog() const override { return QStringLiteral(" Servicos"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Veiculo"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Veiculo"); }
    int AbreConsulta() override;
    int LeAte(int i) override;
    int Percentual(int linha, int linhas) const override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    // The groups of the three blocks in the period.
    struct Grupos {
        GruposPorDono combustiveis, pecas, servicos;
    };
    // The groups of one vehicle (its code), or of every vehicle of the run (empty).
    Grupos LeGrupos(const QString& veiculo) const;
    // The lines of the next vehicle, or of all the vehicles left; the grand total after the last.
    void LeVeiculos();
    void MontaVeiculo(int indice, const Grupos& grupos);
    // Fines and discounts of the run's vehicles, by vehicle.
    void LeMultas();
    void LeDescontos();
    void Poe(output::SaidaRelatorio& s, const Passo& l);

    std::vector<Passo> m_linhas;
    std::vector<DadosVeiculo> m_veiculos;
    int m_lidos = 0; // the vehicles whose lines are made, from the first
    QHash<QString, QString> m_combustiveis, m_pecas, m_servicos; // descriptions by code
    QHash<QString, std::vector<std::pair<QString, Decimal>>> m_multas; // vehicle -> (text, value)
    QHash<QString, Decimal> m_descontos;
    Decimal m_totalQuantidade, m_totalValor;
};

} // namespace zov::reports
