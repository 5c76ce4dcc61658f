#pragma once

#include "reports/comum/CorpoPreparado.h"
#include "reports/consumption/GruposConsumo.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace zov::reports {

// "CONSUMO GERAL DE COMBUSTÍVEL E LUBRIFICANTE": for a period, one block per secretariat (or the one
// chosen) with one row per fuel or lubricant its fill-up items name (litres and value), and the
// secretariat's total; for every secretariat then a summary row per fuel over all the period's
// items and the general total. A4 paper, portrait.
//
// A fuel row's value adds its items rounding each addition to three decimals and then takes the
// cent rule (AjusteCentavo); the secretariat and general totals add those adjusted values. A summary
// row adds its items the same way and then cuts the value to two decimals. Every item counts,
// whatever its fuel's kind; an item whose fuel code is not registered is shown as "OUTROS: <code>".
class CorpoConsumoGeral : public CorpoPreparado {
public:
    // Criteria, set by the window or by code before a run.
    QDate vgInicio, vgFim;       // the period (both days included)
    QString vgSecretaria;        // one secretariat's code; empty: every secretariat and the closing
    QStringList vgCombustiveis;  // fuel codes the items are limited to; empty: every fuel
    bool vgSoCombustivel = false; // only items whose fuel kind begins with "1"

    enum class Tipo {
        Secretaria,      // a block's heading
        Combustivel,     // a fuel row of the block
        TotalSecretaria, // the block's total and its rule
        InicioResumo,    // where the closing section begins (nothing printed)
        Resumo,          // a summary row of one fuel over the period
        TotalGeral
    };
    struct Passo {
        Tipo tipo;
        int secretaria = -1; // index into Secretarias(); -1 in the closing section
        QString texto;       // the fuel's name
        QString codigo;      // the fuel's code
        Decimal quantidade, valor;
        // Secretaria: the block's height down to its total's rule (mm, lines rounded);
        // InicioResumo: the gap after the last fuel row that the closing takes back.
        double altura = 0;
    };
    // The lines of the last run: waits for the run's later stages (LeTudo).
    const std::vector<Passo>& Passos() { LeTudo(); return m_linhas; }
    const std::vector<DadosSecretaria>& Secretarias() const { return m_secretarias; }
    // The general total: litres and the adjusted values of every fuel row printed. Each waits for
    // the run's later stages (LeTudo); the const look takes a run with nothing left to read (TudoLido).
    Decimal TotalQuantidade() { LeTudo(); return m_quantidade; }
    Decimal TotalValor() { LeTudo(); return m_valor; }
    Decimal TotalValor() const { Q_ASSERT(TudoLido()); return m_valor; }

    QString TituloLog() const override { return QStringLiteral(" Consumo Geral de Combustível"); }
    output::Papel PapelRelatorio() const override { return {196.9841, 286.8078, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Secretaria"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Secretaria"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    // The run's stages (vgAposEtapa): 0, the secretariats, the fuels and the first secretariats'
    // groups; 1, every secretariat's groups and the closing's. Only the first for one secretariat.

private:
    // The condition on the fill-up items of the run (period, fuel kind, fuels) and its values.
    QString CondicaoItens(engine::Parametros& valores) const;
    // The groups of the run's items by secretariat and fuel; primeiras: of the first stage's
    // secretariats, up to a code bound last.
    FonteGrupos FonteDosGrupos(bool primeiras) const;
    // The second stage's statements (see LugarTodos).
    std::vector<Instrucao> InstrucoesTodas() const;
    void ProssegueLeitura(int etapa) override;
    int Preparadas() const override { return int(m_linhas.size()); }
    // The blocks of secretariats de to ate (excluded).
    void MontaBlocos(const GruposPorDono& grupos, int de, int ate);
    // The closing; itens: the items of the fuels summed again, by fuel.
    void MontaResumo(const GruposPorDono& grupos, engine::Recordset& itens);
    void PoeCabecalhoSecretaria(output::SaidaRelatorio& s, const Passo& l);
    void PoeValores(output::SaidaRelatorio& s, double y, const Decimal& quantidade, const Decimal& valor);

    std::vector<Passo> m_linhas;
    std::vector<DadosSecretaria> m_secretarias;
    Decimal m_quantidade, m_valor;
    QString m_condicao;             // the run's items (CondicaoItens) and its values
    engine::Parametros m_valores;
    QHash<QString, QString> m_nomes; // fuel names by code
    int m_montadas = 0;             // the secretariats whose blocks are prepared
};

} // namespace zov::reports
