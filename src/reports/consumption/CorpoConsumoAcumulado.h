#pragma once

#include "reports/comum/CorpoPreparado.h"
#include "reports/consumption/GruposConsumo.h"
#include "reports/consumption/LitrosCombustivel.h"

#include <QString>

#include <array>
#include <vector>

namespace zov::reports {

// "DEMONSTRATIVO DE CONSUMO ATÉ O MÊS DE ...": the litres of fuel each vehicle took in every month
// of the working year from January up to the chosen month, one column per month, the month totals
// of the vehicles listed, and the litres per fuel type and fuel. A4 paper, landscape.
// Vehicles: every one, or those of one secretariat (the vehicle's own); litres: of every item, or
// of the items booked to that secretariat. Lubricants and flex fuels do not count.
class CorpoConsumoAcumulado : public CorpoPreparado {
public:
    int vgMes = 12;          // the chosen month, 1 to 12
    QString vgSecretaria;    // a secretariat's code; empty: every secretariat

    enum class Tipo { Veiculo, Totais, TituloCombustivel, GrupoCombustivel };
    struct Passo {
        Tipo tipo;
        QString texto, placa, combustivel;  // vehicle: description, plate, its registered fuel; group: fuel
        std::array<Decimal, 12> meses{};    // vehicle or month totals
        Decimal litros;                     // group litres
    };
    // The lines of the last run and the month totals: each waits for the run's later stages (LeTudo).
    const std::vector<Passo>& Passos() {
        LeTudo();
        return m_linhas;
    }
    // The month totals of the vehicles listed (January first).
    const std::array<Decimal, 12>& TotaisMes() {
        LeTudo();
        return m_totais;
    }
    // The run's stages (vgAposEtapa): 0, the vehicles and the first vehicles' litres; 1, every
    // vehicle's litres.

    QString TituloLog() const override { return QStringLiteral(" Demonstrativo de Consumo"); }
    output::Papel PapelRelatorio() const override { return {286.8078, 196.9841, 2, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Veiculo"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Veiculo"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    struct DadosVeiculo {
        QString codigo, descricao, placa, combustivel; // combustivel: its registered fuel's name
    };
    void ProssegueLeitura(int etapa) override;
    int Preparadas() const override { return int(m_linhas.size()); }
    // The rows of the vehicles not yet prepared up to vehicle ate (excluded), from soma.
    void MontaVeiculos(const SomaLitros& soma, int ate);
    void PoeMeses(output::SaidaRelatorio& s, const std::array<Decimal, 12>& meses, double y);
    void PoeTituloCombustivel(output::SaidaRelatorio& s);

    std::vector<Passo> m_linhas;
    std::array<Decimal, 12> m_totais{};
    std::vector<DadosVeiculo> m_veiculos;
    QHash<QString, QString> m_combustiveis; // fuel names by code
    int m_montados = 0;                     // the vehicles whose rows are prepared
    QString m_secretariaDescricao;
    double m_lacuna = 0; // the gap after the last vehicle row, taken back before the totals
};

} // namespace zov::reports
