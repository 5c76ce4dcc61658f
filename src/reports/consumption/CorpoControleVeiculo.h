#pragma once

#include "reports/comum/CorpoPreparado.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zov::reports {

// "CONTROLE INDIVIDUAL DE VEÍCULO": the fuel fill-ups of one vehicle in a period, one line each
// (date, odometer, kilometres since the previous fill-up, litres, value, kilometres per litre, and
// the balance left of the vehicle's monthly value limit or the driver), optionally the route of
// each fill-up under its line, and a totals line. The line of the last fill-up before the period
// opens the list, so that the first fill-up of the period has a previous odometer. A4, portrait.
//
// The run copies the vehicle's fill-ups into the work table Tempo, a temporary table of the run's
// own connection (created on first use, emptied at every run): two stations that run the sheet at
// once never see each other's rows, and the file's own Tempo is never written.
class CorpoControleVeiculo : public CorpoPreparado {
public:
    // Criteria, set by the window or by code before a run.
    QDate vgInicio, vgFim;       // the period, both days included
    QString vgVeiculo;           // the vehicle's code
    bool vgComPercurso = false;  // "Imprimir com Percurso Percorrido"
    bool vgSemConsumo = false;   // "Sem Consumo Médio"

    enum class Tipo { Abertura, Abastecimento, Percurso, Totais };
    struct Passo {
        Tipo tipo;
        QDate data;
        Decimal km, kmRodados, litros, valor;
        Decimal consumo;  // the consumption column
        Decimal saldo;    // the balance after this line, when the vehicle has a limit for the month
        QString texto;    // the driver (fill-up line) or the route line
    };
    const std::vector<Passo>& Linhas() const { return m_linhas; }
    // The totals line: kilometres, litres, value (each addition rounded to three decimals) and the
    // average consumption (absent when no line had a consumption above zero).
    Decimal TotalKm() const { return m_totalKm; }
    Decimal TotalLitros() const { return m_totalLitros; }
    Decimal TotalValor() const { return m_totalValor; }
    bool TemMedia() const { return m_temMedia; }
    Decimal Media() const { return m_media; }
    bool TemSaldo() const { return m_temSaldo; }

    QString TituloLog() const override { return QStringLiteral(" Controle Individual de Veículo"); }
    output::Papel PapelRelatorio() const override { return {196.9841, 286.8078, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Tempo"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Tempo"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    // Tempo of this connection, empty, then the vehicle's fill-ups copied into it.
    void PreencheTempo();
    void LeCabecalho();
    void MontaLinhas();
    void Totais(output::SaidaRelatorio& s, double y) const;
    bool Municipio041() const;

    std::vector<Passo> m_linhas;
    Decimal m_totalKm, m_totalLitros, m_totalValor, m_media, m_valorMensal;
    bool m_temMedia = false, m_temSaldo = false;
    QString m_descricao, m_placa, m_marca, m_conservacao, m_combustivel, m_secretaria;
};

} // namespace zov::reports
