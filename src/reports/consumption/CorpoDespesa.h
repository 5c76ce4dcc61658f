#pragma once

#include "reports/comum/CorpoPreparado.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace zov::reports {

// The fuel columns of the expense statement, by the first words of the fuel's description.
enum class ColunaDespesa { Alcool = 0, Gasolina = 1, DieselComum = 2, DieselS10 = 3, Outros = 4 };

// The column of a fuel description: "ETANOL", "ALCOOL" or "ÁLCOOL" alcohol, "GASOLINA" gasoline,
// "DIESEL COMUM" common diesel, "DIESEL S10" S10 diesel (exact, case-sensitive beginnings); any
// other description is "OUTROS", whose amounts are printed and totalled on lines of their own.
ColunaDespesa ColunaDoCombustivel(const QString& descricao);

// "RELATÓRIO DE DESPESA COM COMBUSTÍVEL": one entry per vehicle and fuel (owner, description, plate,
// kilometres run, quantity and value in its fuel's column) of one secretariat or one vehicle, for a
// month of the working year or a period; then the column totals and the signature block. Letter
// paper, portrait.
class CorpoDespesa : public CorpoPreparado {
public:
    // Criteria, set by the window or by code before a run.
    bool vgMensal = true;   // a month of the working year; else the period vgInicio..vgFim
    int vgMes = 0;          // 1..12 in month mode
    QDate vgInicio, vgFim;  // period mode
    QString vgSecretaria;   // secretariat code; empty: the vehicle vgVeiculo
    QString vgVeiculo;      // vehicle code, used when no secretariat is chosen

    // One entry: a vehicle and one of its fuels.
    struct Entrada {
        QString veiculo, proprietario, descricao, placa, orgao, combustivel;
        Decimal km, quantidade, valor; // valor after the cent rule
        ColunaDespesa coluna = ColunaDespesa::Outros;
    };
    // The totals line: quantity and value per column (Outros included).
    struct Totais {
        std::array<Decimal, 5> quantidade{}, valor{};
    };
    const std::vector<Entrada>& Entradas() const { return m_entradas; }
    const Totais& TotaisColunas() const { return m_totais; }
    // The period the run covers (the month's first and last day in month mode).
    QDate InicioPeriodo() const;
    QDate FimPeriodo() const;

    QString TituloLog() const override { return QStringLiteral(" Relatório de Despesa"); }
    output::Papel PapelRelatorio() const override;
    QString TabelaPrincipal() const override { return QStringLiteral("Item abastece"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM [Item abastece]"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    int Exercicio() const;
    // The kilometres of each of veiculos, in a statement for all of them (two more when some vehicle
    // needs its reading before the period or its odometer).
    QHash<QString, Decimal> QuilometrosDosVeiculos(const QStringList& veiculos) const;
    // The secretariat of the first item of an entry (a vehicle's statement).
    QString SecretariaDoItem(const QString& onde, const engine::Parametros& valores, const QString& veiculo,
                             const QString& codigo) const;
    void PoeEntrada(output::SaidaRelatorio& s, const Entrada& e);
    void PoeFechamento(output::SaidaRelatorio& s);

    std::vector<Entrada> m_entradas;
    Totais m_totais;
    bool m_temOutros = false; // an entry of no column: the closing block has the OUTROS line
};

} // namespace zov::reports
