#pragma once

#include "reports/comum/CorpoPreparado.h"
#include "reports/consumption/GruposConsumo.h"

#include <QString>

#include <vector>

namespace zov::reports {

// "DEMONSTRATIVO DE CONSUMO DO MÊS DE ...": the litres of fuel each vehicle took in one month of
// the working year, then the litres per fuel type and fuel. A4 paper, portrait. Every vehicle is
// looked at (by description); with a secretariat only the items booked to it count. Lubricants and
// flex fuels do not count. The same figures feed the month's spreadsheet (PlanilhaConsumoMes).
class CorpoConsumoMes : public CorpoPreparado {
public:
    int vgMes = 1;        // the month, 1 to 12
    QString vgSecretaria; // a secretariat's code; empty: every secretariat

    struct VeiculoMes {
        QString descricao, placa, secretaria, combustivel; // secretaria: the vehicle's own
        Decimal litros;
    };
    // The vehicles with litres in the month, in the order printed.
    const std::vector<VeiculoMes>& Veiculos() const { return m_veiculos; }
    // The litres per fuel type and fuel (descricao, valor), in the order printed.
    const std::vector<GrupoConsumo>& Combustiveis() const { return m_grupos; }
    // The title of the fuel block, "TOTAIS POR TIPO DE COMBUSTÍVEL NO MÊS DE MARÇO/2026" with
    // separador between its words.
    QString TituloTotais(const QString& separador) const;

    QString TituloLog() const override { return QStringLiteral(" Demonstrativo de Consumo do Mês"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Veiculo"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Veiculo ORDER BY Descricao_v"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    void PoeTitulo(output::SaidaRelatorio& s);

    std::vector<VeiculoMes> m_veiculos;
    std::vector<GrupoConsumo> m_grupos;
    QString m_secretariaDescricao;
    double m_lacuna = 0; // the gap after the last vehicle row, taken back before the totals
};

} // namespace zov::reports
