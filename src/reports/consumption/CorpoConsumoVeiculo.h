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
// A run reads the vehicles, their groups, fines and discounts in one read transaction when it opens,
// so that its pages, its totals and a page shown again or printed from the preview are all of one
// state of the file, whatever another station saves meanwhile; the transaction ends before the
// first page is shown, so no station waits on a preview left open.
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
    // The lines of the last run, every vehicle's.
    const std::vector<Passo>& Passos();
    const std::vector<DadosVeiculo>& Veiculos() const { return m_veiculos; }
    // The grand totals: litres of fuel and lubricant (parts units are counted apart) and the value
    // of fuel, fines, parts and services less the parts discounts.
    Decimal TotalQuantidade();
    Decimal TotalValor();

    QString TituloLog() const override { return QStringLiteral(" Servicos"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Veiculo"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Veiculo"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    // The groups of the three blocks in the period.
    struct Grupos {
        GruposPorDono combustiveis, pecas, servicos;
    };
    // The groups of the run's vehicle (vgVeiculo), or of every vehicle.
    Grupos LeGrupos() const;
    void MontaVeiculo(int indice, const Grupos& grupos);
    // Fines and discounts of the run's vehicles, by vehicle.
    void LeMultas();
    void LeDescontos();
    void Poe(output::SaidaRelatorio& s, const Passo& l);

    std::vector<Passo> m_linhas;
    std::vector<DadosVeiculo> m_veiculos;
    QHash<QString, QString> m_combustiveis, m_pecas, m_servicos; // descriptions by code
    QHash<QString, std::vector<std::pair<QString, Decimal>>> m_multas; // vehicle -> (text, value)
    QHash<QString, Decimal> m_descontos;
    Decimal m_totalQuantidade, m_totalValor;
};

} // namespace zov::reports
