#pragma once

#include "reports/comum/CorpoPreparado.h"
#include "reports/consumption/GruposConsumo.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zov::reports {

// "CONSUMO GERAL POR SECRETARIA": for each secretariat (or one), each from a new page, its fuel and
// lubricant fill-ups by fuel with its paid fines, its parts by part with the discounts of its parts
// postings and the net value, its services by type, each block with its total; at the end the grand
// totals. A4 paper, portrait.
//
// A vehicle's fill-up items are counted under the vehicle's car type as the vehicle registry holds
// it now, and a parts posting's discount under its vehicle's secretariat now (a posting whose vehicle
// is no longer registered keeps the secretariat stored in it): both are read through the vehicle
// in the queries, so the report writes nothing.
class CorpoConsumoSecretaria : public CorpoPreparado {
public:
    enum class Opcao { SoLubrificante, SoCombustivel, Ambos };

    QDate vgInicio, vgFim;        // the period (both days included)
    QString vgSecretaria;         // one secretariat's code; empty: every secretariat
    QString vgTipoCarro;          // "1-OFICIAL", "2-CONTRATADO", "3-CEDIDO"; empty: every car type
    Opcao vgOpcao = Opcao::Ambos;

    enum class Tipo {
        Secretaria, GrupoCombustivel, Multa, TotalCombustivel, GrupoPeca, TotalPecas, Desconto,
        GrupoServico, TotalServicos, TotalGeral
    };
    struct Passo {
        Tipo tipo;
        int secretaria;        // index into Secretarias()
        bool primeira = false; // first row of its block (the block heading goes before it)
        QString texto;
        Decimal quantidade, valor, valor2; // discount line: valor the discount, valor2 the net value;
                                           // grand total: valor without fines, valor2 with them
    };
    // The lines of the last run and its grand totals: each waits for the run's later stages (LeTudo).
    const std::vector<Passo>& Passos() { LeTudo(); return m_linhas; }
    const std::vector<DadosSecretaria>& Secretarias() const { return m_secretarias; }
    // Grand totals: litres of fuel and lubricant (parts units are counted apart), the value less
    // the discounts without the fines, and with them.
    Decimal TotalQuantidade() { LeTudo(); return m_quantidade; }
    Decimal TotalValor() { LeTudo(); return m_valor; }
    Decimal TotalValorComMultas() { LeTudo(); return m_valorComMultas; }

    QString TituloLog() const override { return QStringLiteral(" Servicos"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Secretaria"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Secretaria"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    // The run's stages (vgAposEtapa): 0, the secretariats, look-ups, fines, discounts and the first
    // secretariat's groups; 1, every secretariat's groups. Only the first when the run is of one.

private:
    // The groups of the three blocks in the period.
    struct Grupos {
        GruposPorDono combustiveis, pecas, servicos;
    };
    // Where the three blocks' groups come from: the run's secretariats, or (doPrimeiro) the first
    // one read, its code bound as the stage's first row gives it.
    std::vector<FonteGrupos> FontesGrupos(bool doPrimeiro) const;
    // Appends the three blocks' statements to a stage.
    void AcrescentaGrupos(std::vector<Instrucao>& etapa, bool doPrimeiro) const;
    // The groups read by a stage's statements from primeira on.
    Grupos LeGrupos(int etapa, int primeira);
    Instrucao InstrucaoMultas() const;
    Instrucao InstrucaoDescontos() const;
    void LeMultas(engine::Recordset& rs);
    void LeDescontos(engine::Recordset& rs);
    // Adds secretariat indice's lines (with its opening line when comInicio).
    void MontaSecretaria(int indice, const Grupos& grupos, bool comInicio = true);
    void ProssegueLeitura(int etapa) override;
    int Preparadas() const override { return int(m_linhas.size()); }
    // Adds the grand totals.
    void Fecha();
    void Poe(output::SaidaRelatorio& s, const Passo& l);

    std::vector<Passo> m_linhas;
    std::vector<DadosSecretaria> m_secretarias;
    QHash<QString, std::vector<std::pair<QString, Decimal>>> m_multas;
    QHash<QString, Decimal> m_descontos;
    QHash<QString, QString> m_descCombustiveis, m_descPecas, m_descServicos; // descriptions by code
    Decimal m_quantidade, m_valor, m_valorComMultas;
};

} // namespace zov::reports
