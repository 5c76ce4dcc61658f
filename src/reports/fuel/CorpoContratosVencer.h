#pragma once

#include "reports/comum/CorpoPreparado.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <vector>

namespace zov::reports {

// "CONTRATO COM O POSTO À VENCER EM  n  DIAS": the fuel-station contracts whose end date lies at most
// n days after today, those already ended included, each with its items: per fuel the litres
// contracted, the litres supplied by the fill-up items posted against the contract (all dates) and the
// litres still to supply (negative when overdrawn). Letter-sized page model, printed on A4, portrait.
//
// The due test compares dates only (no time of day). A contract without an end date is never due.
// The litres supplied add the items' litres rounding each addition to two decimals (half to even).
// The query is the user's filter and order over Contrato, read afresh at every run; the days limit is
// not part of it, so every contract row takes its turn (a row that is not due places nothing, but may
// still open a new page when little room is left, as every row is tested for room first).
class CorpoContratosVencer : public CorpoPreparado {
public:
    // Criteria, set by the window or by code before a run.
    int vgDias = 0;  // days ahead, 0 to 99
    QDate vgHoje;    // the day the due test counts from; invalid: the day of the run

    enum class Tipo {
        Contrato, // a contract row: its line when due, nothing otherwise
        Item,     // an item of a due contract (the items' sub-heading before the first)
        Regua     // the rule that closes a due contract's items
    };
    struct Passo {
        Tipo tipo = Tipo::Contrato;
        bool vence = false;     // Contrato: the contract is due
        double avanco = 0;      // Contrato: what follows its line when no item line and rule come (mm)
        QString numero, contratado, combustivel;
        QVariant inicio, final_;
        Decimal litros, abastecidos; // Item: contracted and supplied
        bool primeiro = false;       // Item: the contract's first item
    };
    // The lines of the last run: it waits for the run's later stages (LeTudo), as Abastecidos does.
    const std::vector<Passo>& Passos() {
        LeTudo();
        return m_linhas;
    }
    // The litres supplied of a contract's fuel, as the report adds them (over every date, in the
    // items' stored order), for a contract of the last run.
    Decimal Abastecidos(const QString& contrato, const QString& combustivel);
    // The run's stages (vgAposEtapa): 0, the contracts, their items and the litres supplied of the
    // first due contracts with items; 1 to 4, the litres supplied of the other contracts, a quarter
    // of the table's rows each, in its order.

    QString TituloLog() const override { return QStringLiteral(" Sub-relatório"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Contrato"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Contrato"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    void ProssegueLeitura(int etapa) override;
    int Preparadas() const override { return int(m_linhas.size()); }
    // The lines of the contracts not yet prepared: every one (todos), or those before the first due
    // contract with items whose litres are not read yet.
    void MontaContratos(bool todos);
    void MontaItens(const QString& numero);
    // The litres supplied of the items of rs (contract, fuel, litres), in the order read.
    void SomaAbastecidos(engine::Recordset& rs);
    void PoeSubtitulo(output::SaidaRelatorio& s);

    std::vector<Passo> m_linhas;
    std::vector<Passo> m_contratos;              // every contract row of the run, in the query's order
    QHash<QString, std::vector<Passo>> m_itens;  // each contract's items, by the contract's own number
    QSet<QString> m_comSeguinte;                 // contracts with an item filed at or after them
    bool m_haItens = false;                      // some contract has items
    int m_montados = 0;                          // the contracts whose lines are prepared
    // Litres supplied per contract and fuel ("CONTRACT|FUEL", compared without case as the database
    // compares them): of the first due contracts after the first stage, of every one due after the
    // last.
    QHash<QString, Decimal> m_abastecidos;
    QSet<QString> m_somados; // the due contracts whose litres the first stage read
};

} // namespace zov::reports
