#pragma once

#include "reports/comum/CorpoPreparado.h"
#include "reports/consumption/GruposConsumo.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zov::reports {

// "RELATÓRIO DE CONSUMO GERAL POR VEÍCULO": for one vehicle or every vehicle (each from a new page),
// its fuel and lubricant fill-ups by fuel with its paid fines, its parts by part with the discount
// and the net value, its services by type, each block with its total; a grand total at the end.
// A4 paper, portrait.
//
// A run reads the vehicles, their groups, fines and discounts in one read transaction, so that its
// pages, its totals and a page shown again or printed from the preview are all of one state of the
// file, whatever another station saves meanwhile. The reading runs on a thread of its own
// (engine::LeituraEmEtapas): the run opens once the first vehicle's rows are read, so its first
// page is laid out while the year's groups are still being read; a later page waits for them. The
// transaction ends with the reading (a fraction of a second), so no station waits on a preview
// left open.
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
    // The run's stages (vgAposEtapa): 0, the first vehicle's rows; 1, every vehicle's groups, fines
    // and discounts. Only the first when the run is of one vehicle.

    // The lines of the last run, every vehicle's: it waits for the run's later stages (LeTudo), as
    // the grand totals do.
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
        enum De { DoVeiculo, DoPrimeiro, DeTodos }; // the run's vehicle, the first one read, every one
        GruposPorDono combustiveis, pecas, servicos;
    };
    // Where the three blocks' groups come from: of the run's vehicle (vgVeiculo), of one bound
    // later (the first vehicle), or of every vehicle.
    std::vector<FonteGrupos> FontesGrupos(Grupos::De de) const;
    // The statements of the three blocks' groups, then of the paid fines and of the parts discounts,
    // of the owner de names.
    std::vector<Instrucao> InstrucoesDoDono(Grupos::De de) const;
    // The groups read by statements primeira.. of a stage (InstrucoesDoDono's); the fines and
    // discounts they hold replace those read before.
    Grupos LeDoDono(int etapa, int primeira);
    // Adds vehicle indice's lines (with its opening line when comInicio).
    void MontaVeiculo(int indice, const Grupos& grupos, bool comInicio = true);
    void ProssegueLeitura(int etapa) override;
    int Preparadas() const override { return int(m_linhas.size()); }
    // Adds the grand total; returns the line count.
    int Fecha();
    void Poe(output::SaidaRelatorio& s, const Passo& l);

    std::vector<Passo> m_linhas;
    std::vector<DadosVeiculo> m_veiculos;
    QHash<QString, QString> m_combustiveis, m_pecas, m_servicos; // descriptions by code
    QHash<QString, std::vector<std::pair<QString, Decimal>>> m_multas; // vehicle -> (text, value)
    QHash<QString, Decimal> m_descontos;
    Decimal m_totalQuantidade, m_totalValor;
};

} // namespace zov::reports
